// The come-back reminders file: {"BackToGamenotifications": [{"fireTime": minutes,
// "dilogNotifs": [{"title": ..., "desc": ...}]}]}.
#include "core/BackToGameNotificationsFile.h"

#include "engine/data/DataFileReader.h"

namespace {

using engine::data::DataFileReader;

// A year: longer waits are typing mistakes, not reminders.
constexpr int kLongestMinutes = 60 * 24 * 365;

CustomeNotificationMobile ReadReminder(const DataFileReader& entry) {
    CustomeNotificationMobile reminder;
    // The wait must lie within 1 to 525600 minutes (60 * 24 * 365), so a reminder cannot be due at
    // the very moment the player leaves.
    reminder.fireTime = entry.IntWithin("fireTime", 1, kLongestMinutes);
    for (const DataFileReader& text : entry.Objects("dilogNotifs", 0))
        reminder.dilogNotifs.push_back({.title = text.Name("title"), .desc = text.Name("desc")});
    return reminder;
}

// Handed to ReadDataFile as the callback that turns the file's root object into records.
std::vector<CustomeNotificationMobile> ReadReminders(const DataFileReader& root) {
    std::vector<CustomeNotificationMobile> reminders;
    for (const DataFileReader& entry : root.Objects("BackToGamenotifications", 0))
        reminders.push_back(ReadReminder(entry));
    return reminders;
}

}  // namespace

std::vector<CustomeNotificationMobile> LoadBackToGamenotifications(
    const std::filesystem::path& file) {
    // No exception is caught here: an error in one field ends the whole load, and the caller gets
    // no partial list.
    return engine::data::ReadDataFile(file, ReadReminders);
}
