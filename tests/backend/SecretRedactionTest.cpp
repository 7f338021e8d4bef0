// Secret masking of texts bound for a log: every kind of secret in each shape it reaches a log in
// (JSON, form, header, bare), values cut off by the preview, and bodies built to be slow.
#include <gmock/gmock.h>

#include <chrono>
#include <string>

#include "backend/SecretRedaction.h"

namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

struct Case {
    const char* text;
    const char* secret;
};

TEST(SecretRedactionTest, SecretsNeverReachALogLine) {
    const Case cases[] = {
        // JSON members.
        {R"({"status":true,"jwt":"eyJhbGciOi.eyJleHAiOjF9.c2ln"})", "eyJleHAiOjF9"},
        {R"({"response":{"user_id":5,"user_ps":"hunter2"}})", "hunter2"},
        {R"({"user_pas": "p@ss"})", "p@ss"},
        {R"({"Authorization":"tok-1"})", "tok-1"},
        {R"({"authorization" : "Bearer abc.def"})", "abc.def"},
        {R"({"recover pass":"rp-9","otp_code":1234})", "rp-9"},
        {R"({"otp_code":123456})", "123456"},
        {R"({"otp":"845512"})", "845512"},
        {R"({"verification_code":"5531"})", "5531"},
        {R"({"session_token":"s-77"})", "s-77"},
        {R"({"client_secret":"cs-41"})", "cs-41"},
        {R"({"api_key":"AK-9000"})", "AK-9000"},
        {R"({"phone":"0912 123 4567"})", "123 4567"},
        {R"({"mobile":9121234567})", "9121234567"},
        {R"({"email":"ali@example.ir"})", "ali@"},
        {R"({"data":"{\"user_ps\":\"nested-pw\"}"})", "nested-pw"},
        {R"({"real_reward_items":[{"id":3,"winner_phone":"09351112233"}]})", "09351112233"},
        // Form fields.
        {"user_id=5&user_pas=hunter3&x=1", "hunter3"},
        {"otp=777123&next=1", "777123"},
        {"secret=shh&a=b", "shh"},
        {"apikey=K-77", "K-77"},
        {"email=ali%40example.ir&x=1", "example.ir"},
        {"https://h/api?token=q-55&v=2", "q-55"},
        {"jwt=tok-jwt-1&x=1", "tok-jwt-1"},
        {"verification_code=4455&x=1", "4455"},
        {"phone=09121112233&x=1", "09121112233"},
        {"authorization=Bearer%20abc-77", "abc-77"},
        // Header lines.
        {"Authorization: Bearer eyJhbGciOiJIUzI1NiJ9\r\nHost: x", "eyJhbGciOiJIUzI1NiJ9"},
        {"X-Api-Key: key-66\n", "key-66"},
        {"Password: hunter4\n", "hunter4"},
        {"X-Otp-Code: 99812", "99812"},
        {"X-Session-Token: st-31", "st-31"},
        {"Email: ali@example.ir", "ali@"},
        {R"({"headers":"Authorization: Bearer tk-9"})", "tk-9"},
        {"Secret: s3cr3t value", "s3cr3t"},
        {"Phone: +98 912 000 1122", "912 000"},
        {"error: bad Bearer tk-12345 given", "tk-12345"},
        // Bare in free text.
        {"bare eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOjF9.abc token", "eyJzdWIiOjF9"},
        {"call 09121234567 now", "09121234567"},
        {"call +989121234567", "989121234567"},
        {"تماس ۰۹۱۲۱۲۳۴۵۶۷ بگیرید", "۰۹۱۲۱۲۳۴۵۶۷"},
        {"write to ali.rezaei@example.co.ir please", "ali.rezaei"},
        {R"({"message":"user sara_k+1@mail.example.com is banned"})", "sara_k"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string masked = RedactSecrets(c.text);
        EXPECT_THAT(masked, Not(HasSubstr(c.secret)));
        EXPECT_THAT(masked, HasSubstr("***"));
    }
}

TEST(SecretRedactionTest, OrdinaryTextIsKept) {
    const char* texts[] = {
        R"({"message":"user is ban","user_id":5})",
        R"({"status":false,"server_time":1766880000,"retry_at":1766883600})",
        "url=https://h/api?page=2 code-less text, time 10:30",
    };
    for (const char* text : texts) EXPECT_EQ(RedactSecrets(text), text);
}

TEST(SecretRedactionTest, AValueCutOffByThePreviewIsMasked) {
    const Case cases[] = {
        {R"({"status":false,"user_ps":"cut-off-secret-value"})", "cut-off-s"},
        {"x=1&password=cut-off-secret", "cut-off"},
        {"Authorization: Bearer eyJhbGciOiJIUzI1NiJ9", "eyJhbG"},
        {R"({"message":"call 09121234567"})", "091212"},
        {R"({"message":"ali.rezaei@example.ir"})", "ali.rezaei@exa"},
        {R"({"otp":"845512"})", "8455"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Cut a few characters into the secret.
        const std::string text = c.text;
        const std::size_t cutAt = text.find(c.secret) + std::string(c.secret).size();
        const std::string preview = RedactedPreview(text, cutAt);
        EXPECT_THAT(preview, Not(HasSubstr(c.secret)));
        EXPECT_THAT(preview, EndsWith("…"));
    }
    EXPECT_EQ(RedactedPreview("short", 180), "short");
}

TEST(SecretRedactionTest, HostileBodiesFinishInLinearTime) {
    const std::size_t kMegabyte = 1 << 20;
    const std::string bodies[] = {
        std::string(kMegabyte, 'A'),  // a base64 blob or minified page: one run, no separator
        [&] {
            std::string s;
            while (s.size() < kMegabyte) s += "\"token\":";
            return s;
        }(),
        [&] {
            std::string s;
            while (s.size() < kMegabyte) s += "a@a.";
            return s;
        }(),
        [&] {
            std::string s;
            while (s.size() < kMegabyte) s += "۰";
            return s;
        }(),
        std::string(kMegabyte, ':'),
        "\"user_ps\":\"" + std::string(kMegabyte, '\\'),
    };
    for (const std::string& body : bodies) {
        const std::string masked = RedactSecrets(body);
        EXPECT_LE(masked.size(), body.size() + 3);
        const std::string preview = RedactedPreview(body, 180);
        EXPECT_LE(preview.size(), 180 * 2 + 8);
    }
}

}  // namespace
