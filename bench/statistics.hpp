// The summaries every benchmark figure is given as: the median of a sample,
// and for a ratio of two programs measured in pairs, the median of the
// pairs' ratios with their range.
#pragma once

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace diarkes::bench {

inline double median(std::vector<double> values) {
  if (values.empty()) {
    throw std::runtime_error("the median of no values");
  }
  std::sort(values.begin(), values.end());
  auto middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle]
                                : (values[middle - 1] + values[middle]) / 2;
}

// The value below which the fraction p of the sample lies, interpolated
// between the two nearest values (the quartiles are p = 0.25 and 0.75).
inline double quantile(std::vector<double> values, double p) {
  if (values.empty()) {
    throw std::runtime_error("the quantile of no values");
  }
  std::sort(values.begin(), values.end());
  const double position = p * static_cast<double>(values.size() - 1);
  const auto below = static_cast<std::size_t>(position);
  const auto above = std::min(below + 1, values.size() - 1);
  const double fraction = position - static_cast<double>(below);
  return values[below] + fraction * (values[above] - values[below]);
}

// Ours and theirs measured side by side, one pair a round. A ratio of
// medians would let a burst of load on one side move the verdict; the median
// of the pairs' own ratios needs a burst in most pairs to move it.
struct PairedSample {
  std::vector<double> ours;
  std::vector<double> theirs;

  void add(double our, double their) {
    ours.push_back(our);
    theirs.push_back(their);
  }
  std::vector<double> ratios() const {
    std::vector<double> result;
    for (std::size_t pair = 0; pair < ours.size(); ++pair) {
      result.push_back(ours[pair] / theirs[pair]);
    }
    return result;
  }
};

// Prints NAME=median of ours, NAME_peer= median of theirs, and the ratio's
// median, least and greatest as NAME_ratio, NAME_ratio_min, NAME_ratio_max,
// and its quartiles as NAME_ratio_q1 and NAME_ratio_q3.
inline void printPaired(const std::string& name, const PairedSample& sample,
                        const char* format = "%.2f") {
  auto ratios = sample.ratios();
  auto value = [format](double number) {
    char text[64];
    std::snprintf(text, sizeof text, format, number);
    return std::string(text);
  };
  std::printf("%s=%s\n", name.c_str(), value(median(sample.ours)).c_str());
  std::printf("%s_peer=%s\n", name.c_str(),
              value(median(sample.theirs)).c_str());
  std::printf("%s_ratio=%.3f\n%s_ratio_min=%.3f\n%s_ratio_max=%.3f\n",
              name.c_str(), median(ratios), name.c_str(),
              *std::min_element(ratios.begin(), ratios.end()), name.c_str(),
              *std::max_element(ratios.begin(), ratios.end()));
  std::printf("%s_ratio_q1=%.3f\n%s_ratio_q3=%.3f\n", name.c_str(),
              quantile(ratios, 0.25), name.c_str(), quantile(ratios, 0.75));
}

}  // namespace diarkes::bench
