// Damaging data files in tests: edits at JSON pointers and the message a reader rejects with.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace test_support {

/// A shipped data file as a tree, to damage and write elsewhere.
inline nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

/// Sets the field at `pointer` to `value`; a null value removes the field.
inline void EditAt(nlohmann::json& document, const std::string& pointer,
                   const nlohmann::json& value) {
    const nlohmann::json::json_pointer at(pointer);
    if (value.is_null())
        document[at.parent_pointer()].erase(at.back());
    else
        document[at] = value;
}

/// The message of the `Error` that `read` throws, or "accepted" (and a failure) when it throws
/// none.
template <typename Error, typename Read>
std::string RejectionOf(Read&& read) {
    try {
        read();
    } catch (const Error& e) {
        return e.what();
    }
    ADD_FAILURE() << "accepted";
    return "accepted";
}

}  // namespace test_support
