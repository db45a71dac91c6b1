// Every example of the help, the manual pages and the README run through
// the built program, and what the documents say an example prints held to
// what it prints: a document whose claim goes false fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_program.hpp"

namespace diarkes {
namespace {

// 21 May 2027, noon UTC.
const std::vector<std::string> fixedDay = {"LC_ALL=C.UTF-8", "TZ=UTC0",
                                           "DIARKES_TEST_NOW=1810900800"};

std::string fileText(const std::string& path) {
  std::ifstream file(std::string(DIARKES_SOURCE_DIR) + "/" + path);
  EXPECT_TRUE(file.good()) << path;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string replacedAll(std::string text, const std::string& from,
                        const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Blanks and line ends as one blank, none at the ends.
std::string collapsed(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const bool blank = c == ' ' || c == '\n' || c == '\t';
    if (blank && (out.empty() || out.back() == ' ')) {
      continue;
    }
    out += blank ? ' ' : c;
  }
  while (!out.empty() && out.back() == ' ') {
    out.pop_back();
  }
  return out;
}

// A command line as a shell splits it: words, double quotes kept together.
std::vector<std::string> wordsOf(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false;
  bool any = false;
  for (const char c : line) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (c == ' ' && !quoted) {
      if (any) {
        words.push_back(word);
      }
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (any) {
    words.push_back(word);
  }
  return words;
}

// The arguments of an example "diarkes ...", its redirection left out.
std::vector<std::string> argumentsOf(std::string example) {
  example = example.substr(0, example.find(" > "));
  std::vector<std::string> words = wordsOf(example);
  EXPECT_FALSE(words.empty() || words[0] != "diarkes") << example;
  return {words.begin() + (words.empty() ? 0 : 1), words.end()};
}

// The help's examples: after "Παραδείγματα:" and "Examples:", to the end of
// the paragraph, separated by ";".
std::vector<std::string> helpExamples(const std::string& help) {
  std::vector<std::string> examples;
  for (const std::string heading : {"Παραδείγματα:", "Examples:"}) {
    const std::size_t start = help.find(heading);
    EXPECT_NE(start, std::string::npos) << heading;
    if (start == std::string::npos) {
      continue;
    }
    const std::size_t end = help.find("\n\n", start);
    std::istringstream list(collapsed(
        help.substr(start + heading.size(), end - start - heading.size())));
    for (std::string example; std::getline(list, example, ';');) {
      examples.push_back(collapsed(example));
    }
  }
  return examples;
}

// A manual page's examples: the lines of its last ".nf" block.
std::vector<std::string> manExamples(const std::string& page) {
  std::vector<std::string> examples;
  const std::size_t start = page.rfind(".nf\n");
  const std::size_t end = page.find(".fi\n", start);
  std::istringstream lines(page.substr(start + 4, end - start - 4));
  for (std::string line; std::getline(lines, line);) {
    examples.push_back(replacedAll(line, "\\-", "-"));
  }
  return examples;
}

// The README's examples: the lines of its code blocks that run diarkes,
// without their comments.
std::vector<std::string> readmeExamples(const std::string& readme) {
  std::vector<std::string> examples;
  std::istringstream lines(readme);
  bool code = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("```")) {
      code = !code;
    } else if (code && line.starts_with("diarkes")) {
      examples.push_back(collapsed(line.substr(0, line.find(" #"))));
    }
  }
  return examples;
}

TEST(DocExamples, EveryExampleRuns) {
  const std::string help = runProgram({"--help"}, fixedDay).out;
  const struct {
    std::string document;
    std::vector<std::string> examples;
    std::size_t fewest;  // so that a change of the layout finds them still
  } documents[] = {
      {"--help", helpExamples(help), 16},
      {"docs/man/diarkes.1", manExamples(fileText("docs/man/diarkes.1")), 18},
      {"docs/man/el/diarkes.1", manExamples(fileText("docs/man/el/diarkes.1")),
       18},
      {"README.md", readmeExamples(fileText("README.md")), 50},
  };
  for (const auto& document : documents) {
    EXPECT_GE(document.examples.size(), document.fewest) << document.document;
    for (const std::string& example : document.examples) {
      const RunResult run = runProgram(argumentsOf(example), fixedDay);
      EXPECT_EQ(run.status, 0) << document.document << ": " << example << "\n"
                               << run.err;
      EXPECT_FALSE(run.out.empty()) << document.document << ": " << example;
    }
  }
}

// A document's text, as a reader reads it: the manual page's escapes and
// font requests, the README's code marks, the line ends left out.
std::string readText(const std::string& document) {
  if (document == "--help") {
    return collapsed(runProgram({"--help"}, fixedDay).out);
  }
  std::string text = fileText(document);
  if (document.ends_with(".1")) {
    text = replacedAll(text, "\\-", "-");
    for (const std::string request : {"\n.BR ", "\n.B ", "\n.IR ", "\n.I "}) {
      text = replacedAll(text, request, "\n");
    }
    text = replacedAll(text, "\"", "");
  }
  return collapsed(replacedAll(text, "`", ""));
}

// What a document says an example prints.
struct Claim {
  std::string document;
  std::string says;                      // its words, as a reader reads them
  std::vector<std::string> run;          // the example
  std::vector<std::string> shows;        // lines the answer holds
  std::vector<std::string> sameAs = {};  // or: the answer of this example
};

const std::string annunciation1821 =
    "Ιουλιανό ημερολόγιο:   Παρασκευή 25-03-1821 (η ημερομηνία που δόθηκε)\n";
const std::string monday1924 =
    "Γρηγοριανό ημερολόγιο: Δευτέρα 10-03-1924 (η ημερομηνία που δόθηκε)\n";

const Claim claims[] = {
    {"docs/man/diarkes.1",
     "diarkes --date 25.3.1821 is the Julian 25 March 1821, a Friday, the "
     "Annunciation",
     {"--date", "25.3.1821"},
     {annunciation1821, "Ευαγγελισμός της Θεοτόκου"}},
    {"docs/man/diarkes.1",
     "diarkes --date 10.3.1924 is the Gregorian 10 March 1924, a Monday",
     {"--date", "10.3.1924"},
     {monday1924}},
    {"docs/man/el/diarkes.1",
     "diarkes --date 25.3.1821 είναι η Ιουλιανή 25 Μαρτίου 1821, Παρασκευή, "
     "ο Ευαγγελισμός",
     {"--date", "25.3.1821"},
     {annunciation1821, "Ευαγγελισμός της Θεοτόκου"}},
    {"docs/man/el/diarkes.1",
     "diarkes --date 10.3.1924 είναι η Γρηγοριανή 10 Μαρτίου 1924, Δευτέρα",
     {"--date", "10.3.1924"},
     {monday1924}},
    {"README.md",
     "diarkes --date 25.3.1821 is the Julian 25 March 1821, a Friday, the "
     "Annunciation",
     {"--date", "25.3.1821"},
     {annunciation1821, "Ευαγγελισμός της Θεοτόκου"}},
    {"README.md",
     "diarkes --date 25.3.1821 είναι η Ιουλιανή 25 Μαρτίου 1821, Παρασκευή, "
     "ο Ευαγγελισμός",
     {"--date", "25.3.1821"},
     {annunciation1821, "Ευαγγελισμός της Θεοτόκου"}},
    {"--help",
     "25.3.1821 is the Julian 25 March 1821, a Friday",
     {"--date", "25.3.1821"},
     {annunciation1821}},
    {"--help",
     "25.3.1821 είναι η Ιουλιανή 25 Μαρτίου 1821, Παρασκευή",
     {"--date", "25.3.1821"},
     {annunciation1821}},
    {"README.md",
     "diarkes --name Γιώργος 2027 # when Γιώργος (Γεώργιος) is celebrated in "
     "2027",
     {"--name", "Γιώργος", "2027"},
     {"Ονομαστήρια του 2027 (Εκκλησία της Ελλάδος): Γεώργιος\n"}},
    {"README.md",
     "diarkes 1924 --gregorian # the year in the Gregorian calendar alone",
     {"1924", "--gregorian"},
     {"ΕΤΟΣ 1924 ΓΡΗΓΟΡΙΑΝΟΥ ΗΜΕΡΟΛΟΓΙΟΥ\n"}},
    {"README.md",
     "diarkes --feasts Μάιος # May of this year, day by day",
     {"--feasts", "Μάιος"},
     {},
     {"--feasts", "5", "2027"}},
    {"README.md",
     "diarkes --date 10 Μαρτίου 1924 # a date as it is written, in three "
     "words too",
     {"--date", "10", "Μαρτίου", "1924"},
     {monday1924}},
    {"README.md",
     "diarkes --date 10.3.1924 --julian # the same date written with dots",
     {"--date", "10.3.1924", "--julian"},
     {},
     {"--date", "1924-03-10", "--julian"}},
    {"README.md",
     "diarkes -3 Μάρτιος 1924 # the month before, the month and the month "
     "after",
     {"-3", "Μάρτιος", "1924"},
     {"ΦΕΒΡΟΥΑΡΙΟΣ 1924 +13   ΜΑΡΤΙΟΣ 1924     +13   ΑΠΡΙΛΙΟΣ 1924    +13\n"}},
    {"README.md",
     "diarkes 2027 # the whole year, the Gregorian calendar first",
     {"2027"},
     {"ΕΤΟΣ 2027 ΓΡΗΓΟΡΙΑΝΟΥ ΗΜΕΡΟΛΟΓΙΟΥ\n"}},
    {"README.md",
     "diarkes -M -w 1 2027 # weeks from Monday, numbered as ISO numbers them",
     {"-M", "-w", "1", "2027"},
     {"53              1  2  3\n 1  4  5  6  7  8  9 10\n"}},
};

TEST(DocExamples, WhatTheDocumentsSayAnExamplePrints) {
  for (const Claim& claim : claims) {
    SCOPED_TRACE(claim.document + ": " + claim.says);
    EXPECT_NE(readText(claim.document).find(claim.says), std::string::npos)
        << "the document no longer says so";
    const RunResult run = runProgram(claim.run, fixedDay);
    EXPECT_EQ(run.status, 0) << run.err;
    for (const std::string& line : claim.shows) {
      EXPECT_NE(run.out.find(line), std::string::npos) << run.out;
    }
    if (!claim.sameAs.empty()) {
      EXPECT_EQ(run.out, runProgram(claim.sameAs, fixedDay).out);
    }
  }
}

}  // namespace
}  // namespace diarkes
