// The system clipboard: the interface, the desktop clipboard over SDL and an in-memory one.
#pragma once

#include <string>
#include <string_view>

namespace engine::platform {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    /// Replaces the clipboard's text (UTF-8).
    virtual void SetText(std::string_view text) = 0;
    /// The clipboard's text (UTF-8); empty when there is none.
    virtual std::string GetText() const = 0;
};

/// A clipboard held in memory: the stand-in when there is no window, and the tests' double.
class MemoryClipboard final : public Clipboard {
public:
    void SetText(std::string_view text) override { text_ = text; }
    std::string GetText() const override { return text_; }

private:
    std::string text_;
};

/// The SDL clipboard while SDL video is running; before that (or headless) an in-memory one.
class DesktopClipboard final : public Clipboard {
public:
    void SetText(std::string_view text) override;
    std::string GetText() const override;

private:
    MemoryClipboard withoutVideo_;
};

}  // namespace engine::platform
