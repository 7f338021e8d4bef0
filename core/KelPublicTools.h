// Small shared tools: URL escaping, the Iran time-zone test, the contact mail link, analytics
// range labels and layer numbers.
#pragma once

#include <string>
#include <string_view>

namespace KelTools {

class KelPublicTools {
public:
    KelPublicTools() = delete;

    /// The UTF-8 text escaped for a URL query: ASCII letters, digits and "-_.*" stay as they are,
    /// every other byte, the blank included, becomes "%XX" (upper-case hex).
    static std::string MyEscapeURL(std::string_view text);
    /// True when the device's standard UTC offset (daylight saving not counted) is +03:30.
    static bool CheckTimeZoneIsIran();
    /// Opens a mail to the game's contact address with the subject and body filled in.
    static void SendEmail(std::string_view subject, std::string_view body);
    /// "switch_{low}_{low + rangeSize}", low being number rounded toward zero to a multiple of
    /// rangeSize; "switch_0_0" for a rangeSize of 0.
    static std::string ConvertToSwitchLabel(int number, int rangeSize);
    /// The index of the mask's highest set bit (the layer of a one-layer mask); 31 for a mask of
    /// 0 or below.
    static int GetLayerMaskNumber(int mask);
};

}  // namespace KelTools
