// The come-back reminders file: {"BackToGamenotifications": [{"fireTime": minutes,
// "dilogNotifs": [{"title": ..., "desc": ...}]}]}.
#include "core/BackToGameNotificationsFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

using nlohmann::json;

class FileReader {
public:
    explicit FileReader(const std::filesystem::path& file) : name_(file.filename().string()) {}

    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        throw NotificationDataError(name_ + ": " + field + " " + problem);
    }

    const json& Member(const json& object, const std::string& key, const std::string& field) const {
        const auto found = object.find(key);
        if (found == object.end()) Fail(field, "is missing");
        return *found;
    }

    const json& Array(const json& object, const std::string& key, const std::string& field) const {
        const json& value = Member(object, key, field);
        if (!value.is_array()) Fail(field, "must be an array");
        return value;
    }

    std::string Text(const json& object, const std::string& key, const std::string& field) const {
        const json& value = Member(object, key, field);
        if (!value.is_string() || value.get_ref<const std::string&>().empty())
            Fail(field, "must be a text that is not empty");
        return value.get<std::string>();
    }

    DilogNotif ReadText(const json& entry, const std::string& field) const {
        if (!entry.is_object()) Fail(field, "must be an object");
        return {.title = Text(entry, "title", field + ".title"),
                .desc = Text(entry, "desc", field + ".desc")};
    }

    CustomeNotificationMobile ReadReminder(const json& entry, const std::string& field) const {
        if (!entry.is_object()) Fail(field, "must be an object");
        const json& minutes = Member(entry, "fireTime", field + ".fireTime");
        if (!minutes.is_number_integer() || minutes.get<long long>() <= 0 ||
            minutes.get<long long>() > kLongestMinutes)
            Fail(field + ".fireTime",
                 "must be a whole number of minutes from 1 to " + std::to_string(kLongestMinutes));
        CustomeNotificationMobile reminder;
        reminder.fireTime = minutes.get<int>();
        const json& texts = Array(entry, "dilogNotifs", field + ".dilogNotifs");
        for (std::size_t i = 0; i < texts.size(); ++i)
            reminder.dilogNotifs.push_back(
                ReadText(texts[i], field + ".dilogNotifs[" + std::to_string(i) + "]"));
        return reminder;
    }

private:
    // A year: longer waits are typing mistakes, not reminders.
    static constexpr long long kLongestMinutes = 60LL * 24 * 365;

    std::string name_;
};

}  // namespace

std::vector<CustomeNotificationMobile> LoadBackToGamenotifications(
    const std::filesystem::path& file) {
    const FileReader reader(file);
    std::ifstream in(file, std::ios::binary);
    if (!in) reader.Fail("the file", "cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    const json root = json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded() || !root.is_object()) reader.Fail("the file", "is not a JSON object");

    std::vector<CustomeNotificationMobile> reminders;
    const json& entries = reader.Array(root, "BackToGamenotifications", "BackToGamenotifications");
    for (std::size_t i = 0; i < entries.size(); ++i)
        reminders.push_back(
            reader.ReadReminder(entries[i], "BackToGamenotifications[" + std::to_string(i) + "]"));
    return reminders;
}
