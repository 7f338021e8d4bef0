// Reading the come-back reminders from their data file, with every field checked.
#pragma once

#include <filesystem>
#include <vector>

#include "core/CustomeNotificationMobile.h"

/// The reminders of `file`, in file order. Throws engine::data::DataFileError naming the file
/// and the JSON path when the file is missing, is not JSON, or a field is absent, unknown or of
/// the wrong kind.
std::vector<CustomeNotificationMobile> LoadBackToGamenotifications(
    const std::filesystem::path& file);
