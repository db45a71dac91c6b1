// The terminfo entries installed on this machine, for the tests that run
// over every terminal the program may meet.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace diarkes::testing {

// Every terminfo entry installed on this machine, by name.
inline std::vector<std::string> installedTerminalTypes() {
  std::vector<std::string> types;
  for (const char* root : {"/etc/terminfo", "/lib/terminfo",
                           "/usr/share/terminfo", "/usr/lib/terminfo"}) {
    std::error_code error;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(root, error)) {
      if (!entry.is_directory(error) &&
          entry.path().parent_path().parent_path() == root) {
        types.push_back(entry.path().filename().string());
      }
    }
  }
  std::sort(types.begin(), types.end());
  types.erase(std::unique(types.begin(), types.end()), types.end());
  return types;
}

}  // namespace diarkes::testing
