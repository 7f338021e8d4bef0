// The fields of a URL-encoded form post, kept in the order they were added.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::net {

class FormFields {
public:
    using Field = std::pair<std::string, std::string>;

    /// Appends a field (UTF-8 name and value); duplicates are kept and sent in order.
    FormFields& Add(std::string name, std::string value);
    /// The fields, oldest first.
    const std::vector<Field>& fields() const { return fields_; }
    /// The application/x-www-form-urlencoded body: "name=value&..." in insertion order.
    std::string Encode() const;

private:
    std::vector<Field> fields_;
};

/// Form-style escaping of UTF-8 text: letters, digits and "*-._" stay, a space becomes '+',
/// every other byte becomes %XX (upper-case hex).
std::string FormEscape(std::string_view text);

}  // namespace engine::net
