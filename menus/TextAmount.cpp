// Price parsing, grouping and colour.
#include "menus/TextAmount.h"

#include <algorithm>
#include <charconv>

#include "core/GameManager.h"
#include "core/KelMath.h"
#include "engine/ui/LayoutRebuilder.h"
#include "menus/ResourceBalance.h"

namespace {
std::string WithoutBlanks(std::string_view text) {
    std::string result(text);
    // Removes spaces only, so "12 500" becomes "12500" while other separators stay and make the
    // text a word.
    std::erase(result, ' ');
    return result;
}
}  // namespace

bool TextAmount::IsCompared(ResourceType type) {
    return type == ResourceType::Coin || type == ResourceType::Gem || type == ResourceType::Money;
}

std::string TextAmount::text() const { return _text ? _text->text() : std::string(); }

void TextAmount::Awake() {
    _text = GetComponent<engine::ui::Text>();
    // The template's own text becomes the amount, so a Refresh before the first setText has
    // something to parse.
    if (_text) _amount = _text->text();
    if (const engine::Transform* parent = transform().parent())
        _parentRectTransfom = parent->gameObject().GetComponent<engine::ui::RectTransform>();
}

void TextAmount::setText(std::string_view amount) {
    _amount = std::string(amount);
    Refresh();
    if (_parentRectTransfom)
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*_parentRectTransfom);
}

void TextAmount::Refresh() {
    // Grouping puts blanks in, so a second refresh must read through them.
    const std::string digits = WithoutBlanks(_amount);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole string must be consumed: "50" is a price, "50%" is a word. A number too large for
    // int reports an error and is also kept as a word.
    _isIntValue = !digits.empty() && error == std::errc() && end == digits.data() + digits.size();
    if (_isIntValue) {
        _setedAmount = value;
        _amount = KelTools::Math::KelMath::ToStingInt3Space(value);
    }
    if (_text) _text->SetText(_amount);
    if (!_isIntValue) {
        // A word has no price, so an earlier red must not stay on it.
        _setedAmount = 0;
        if (_text) _text->SetColor(engine::render::Color::White());
    } else if (IsCompared(_resourceType)) {
        // The argument is ignored. A number in a currency that is not compared skips this and
        // keeps its present colour.
        onChangedResoursAmountValue(0);
    }
}

void TextAmount::onChangedResoursAmountValue(int /*amountValue*/) {
    if (!_text) return;
    // With no balance to read, the price stands in for it and the text turns white. Price 250: a
    // balance of 249 gives red, 250 gives white.
    const int balance = ResourceBalance(_resourceType).value_or(_setedAmount);
    _text->SetColor(balance < _setedAmount ? kShortColor : engine::render::Color::White());
}

void TextAmount::OnEnable() {
    GameManager* wallet = GameManager::Instance.Get();
    // The currency is read here, once per enabling, to choose which wallet event to follow.
    if (!wallet || !IsCompared(_resourceType)) return;
    OnRecourseChangeValue& changed =
        _resourceType == ResourceType::Coin  ? wallet->onCoinAmountChanged
        : _resourceType == ResourceType::Gem ? wallet->onGemAmountChanged
                                             : wallet->onMoneyAmountChanged;
    _walletChange = changed.Subscribe([this](int amount) { onChangedResoursAmountValue(amount); });
}

// Replacing the subscription drops the callback, which holds a raw pointer to this component.
void TextAmount::OnDisable() { _walletChange = {}; }
