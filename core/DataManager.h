// The save layer: the one place through which the game reads and writes its progress, settings
// and cached server configuration in preference storage. Every write is followed at once by an
// explicit save, so a value written is on disk before the call returns.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/AesExample.h"
#include "core/JsonHelper.h"
#include "engine/core/Component.h"

namespace engine {
class Preferences;
}

namespace DataSaving {

class DataManager : public engine::Component {
public:
    static inline engine::Ref<DataManager> Instance;

    /// The save layer's log switch.
    bool canLog = false;

    void Awake() override;
    void OnDestroy() override;

    static void SaveBoolData(std::string_view key, bool value);
    /// True only when the stored integer is 1; false when missing.
    static bool LoadBoolData(std::string_view key);

    static void SaveIntData(std::string_view key, int value, bool encrypt);
    /// defaultReturn when missing (or, encrypted, when the stored text is empty).
    static int LoadIntData(std::string_view key, bool isEncrypted, int defaultReturn);

    static void SaveFloatData(std::string_view key, float value, bool encrypt);
    /// Plain: 0 when missing. Encrypted values have no missing default: ask HasData first.
    static float LoadFloatData(std::string_view key, bool isEncrypted);

    static void SaveStringData(std::string_view key, std::string_view value, bool encrypt);
    /// `defult` when the stored text is missing or empty.
    static std::string LoadStringData(std::string_view key, bool isEncrypted, std::string_view defult);

    template <typename T>
    static void SaveCustomeArrayData(const std::vector<T>& array, std::string_view key, bool encrypt) {
        SaveText(key, JsonHelper::ToJson(array), encrypt);
    }
    /// An empty array when missing or empty; no array for a text without "Items".
    template <typename T>
    static std::optional<std::vector<T>> LoadCustomeArrayData(std::string_view key, bool isEncrypted) {
        const std::optional<std::string> text = LoadText(key, isEncrypted);
        if (!text) return std::vector<T>{};
        return JsonHelper::FromJsonArray<T>(*text);
    }

    template <typename T>
    static void SaveCustomeData(const T& value, std::string_view key, bool encrypt) {
        SaveText(key, JsonHelper::ToJson(value), encrypt);
    }
    /// No value (the type's default) when missing or empty, else the stored "item".
    template <typename T>
    static std::optional<T> LoadCustomeData(std::string_view key, bool isEncrypted) {
        const std::optional<std::string> text = LoadText(key, isEncrypted);
        if (!text) return std::nullopt;
        return JsonHelper::FromJson<T>(*text);
    }

    static bool HasData(std::string_view key);
    /// Deletes the key and saves when it is present; otherwise does nothing.
    static void ClearData(std::string_view key);

    /// Runs the action; a failure is written to the error log as "[name] failed: reason" and
    /// the call returns normally, so one bad piece of server data does not stop the others.
    static void SafeParsingInTryCatchMode(std::string_view name, const std::function<void()>& action);

    /// The wipe: deletes every preference item of every subsystem and saves.
    void ClearAllLocalData();
    /// The wipe through the registered save layer, or straight on storage when there is none.
    static void WipeDeviceData();

    static void Log(std::string_view message);

private:
    static engine::Preferences& Storage();
    static void saveString(std::string_view key, std::string_view text);
    /// The stored string; empty when missing.
    static std::string LoadString(std::string_view key);
    /// Stores a text plain, or as the envelope of its cipher bytes.
    static void SaveText(std::string_view key, std::string_view text, bool encrypt);
    /// The text inside a stored cipher envelope; nothing after a failed decryption (and wipe).
    static std::optional<std::string> DecryptStored(std::string_view stored, std::string_view key);
    static void DeleteAllItems();
    /// The stored text (decrypted when asked), or nothing when missing, empty or wiped.
    static std::optional<std::string> LoadText(std::string_view key, bool isEncrypted);
    void log(std::string_view message) const;
};

}  // namespace DataSaving
