// Reading the come-back reminders from their data file, with every field checked.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "core/CustomeNotificationMobile.h"

/// A reminders file that cannot be used; the message names the file and the field.
class NotificationDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The reminders of `file`, in file order. Throws NotificationDataError when the file is
/// missing, is not JSON, or a field is absent or of the wrong kind.
std::vector<CustomeNotificationMobile> LoadBackToGamenotifications(
    const std::filesystem::path& file);
