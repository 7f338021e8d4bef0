// Font: SDL_ttf font handle, glyph coverage, shaped measuring and rendering.
#include "engine/text/Font.h"

namespace engine::text {
namespace {

void EnsureTtf() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0)
        throw FontError(std::string("cannot start SDL_ttf: ") + TTF_GetError());
}

}  // namespace

Font::Font(std::filesystem::path file, int pixelSize)
    : file_(std::move(file)), pixelSize_(pixelSize) {
    if (pixelSize <= 0)
        throw FontError("font size must be positive, not " + std::to_string(pixelSize));
    EnsureTtf();
    font_ = TTF_OpenFont(file_.c_str(), pixelSize);
    if (!font_) throw FontError("cannot open font " + file_.string() + ": " + TTF_GetError());
}

Font::~Font() { TTF_CloseFont(font_); }

// Direction and script are per font and shared by every run drawn with it, so each call sets
// both before shaping. Right-to-left runs are Persian; the rest (digits, Latin) shape as Latin.
void Font::PrepareShaping(TextDirection direction) const {
    const bool rtl = direction == TextDirection::RightToLeft;
    TTF_SetFontDirection(font_, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font_, rtl ? "Arab" : "Latn");
}

int Font::Measure(const std::string& utf8, TextDirection direction) const {
    if (utf8.empty()) return 0;
    PrepareShaping(direction);
    int width = 0, height = 0;
    if (TTF_SizeUTF8(font_, utf8.c_str(), &width, &height) != 0)
        throw FontError(std::string("cannot measure text: ") + TTF_GetError());
    return width;
}

render::Image Font::Render(const std::string& utf8, TextDirection direction,
                           SDL_Color color) const {
    PrepareShaping(direction);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font_, utf8.c_str(), color);
    if (!surface) throw FontError(std::string("cannot render text: ") + TTF_GetError());
    return render::Image(surface);
}

}  // namespace engine::text
