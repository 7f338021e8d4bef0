// Replaces one member of a JSON object in the file's text, leaving every other byte of the
// file as it was (a designer's layout and comments-free formatting survive a tool's write).
#pragma once

#include <string>
#include <string_view>

namespace engine::json::JsonSplice {

/// The text of the object that starts at `objectStart` ('{') with member `key` set to
/// `valueText`: replaced in place, or added as the last member on a line of its own indented
/// by `indent`. Throws std::invalid_argument when the text is not a well formed object there.
std::string SetMember(std::string_view text, std::size_t objectStart, std::string_view key,
                      std::string_view valueText, std::string_view indent);

/// Where the value of member `key` of the object at `objectStart` starts; npos when absent.
std::size_t FindMember(std::string_view text, std::size_t objectStart, std::string_view key);

}  // namespace engine::json::JsonSplice
