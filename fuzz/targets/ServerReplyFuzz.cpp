// The reply readers of the backend client on any body: parsing within the limits, the status,
// maintenance, credential and user readers, the ready-time text and the JSON text forms.
#include "backend/AccountManager.h"
#include "core/Texts.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzTargets.h"

void FuzzServerReply(const std::uint8_t* data, std::size_t size) {
    // The ready-time text is made of the game's texts, read once as the game does at start.
    static const bool textsLoaded = (Texts::Load(JADDE_DATA_DIR "/texts/fa.json"), true);
    (void)textsLoaded;
    const ApiReplyObject reply = ApiReply::Parse(fuzz::Text(data, size));
    AccountManager::IsApiStatusSuccess(reply);
    AccountManager::IsApiStatusFailure(reply);
    AccountManager::IsMaintenanceResponse(reply, 503);
    AccountManager::IsJwtUnauthorizedResponse(reply, 401);
    if (!reply) return;
    AccountManager::BuildReadyTimeText(*reply);
    AccountManager::ReadAppliedAbTestGroup(*reply);
    if (const ApiJson* credentials = AccountManager::GetApiResponseCredentials(*reply))
        ApiReply::Int64(ApiReply::Node(*credentials, "user_id"));
    AccountManager::GetApiResponseUser(*reply);
    for (const auto& [key, node] : reply->items()) {
        AccountManager::NormalizeApiJsonString(node);
        ApiReply::CodeText(node);
        try {
            ApiReply::RequireInt(node);
        } catch (const std::invalid_argument&) {
        }
    }
}
