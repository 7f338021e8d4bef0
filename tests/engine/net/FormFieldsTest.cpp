// Form body encoding: order, duplicates and form-style escaping of UTF-8 text.
#include <gtest/gtest.h>

#include "engine/net/FormFields.h"

namespace {

using engine::net::FormFields;

// Each case adds its fields to a fresh FormFields in list order and compares the whole Encode
// result with a literal body. A space becomes +, the marks * - . _ stay as they are, and ~ and
// UTF-8 bytes become %XX. Repeated names are kept, not merged.
TEST(FormFieldsTest, EncodesInInsertionOrderWithFormEscaping) {
    struct Case {
        const char* name;
        std::vector<FormFields::Field> fields;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"reserved characters", {{"q", "a&b=c+d e"}}, "q=a%26b%3Dc%2Bd+e"},
        {"marks kept and escaped", {{"k", "*-._~/?"}}, "k=*-._%7E%2F%3F"},
        {"Persian name and value",
         {{"نام", "سلام دنیا"}},
         "%D9%86%D8%A7%D9%85=%D8%B3%D9%84%D8%A7%D9%85+%D8%AF%D9%86%DB%8C%D8%A7"},
        {"order and duplicates", {{"b", "1"}, {"a", "2"}, {"b", "3"}}, "b=1&a=2&b=3"},
        {"empty value", {{"k", ""}}, "k="},
        {"no fields", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Add accumulates, so a form shared between cases would carry earlier fields into the next
        // body.
        FormFields form;
        for (const auto& [name, value] : c.fields) form.Add(name, value);
        EXPECT_EQ(form.Encode(), c.body);
    }
}

}  // namespace
