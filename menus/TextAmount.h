// A price text: groups its digits and turns red while the wallet holds less than the price.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/ResourceType.h"

class TextAmount : public engine::Component {
public:
    static constexpr engine::render::Color kShortColor{1, 0.2666667f, 0.2666667f, 1};

    /// The currency the price is compared with (template data); only coins, gems and money are.
    ResourceType _resourceType = ResourceType::Coin;

    /// The text as shown.
    std::string text() const;
    /// Sets a price (blanks ignored) or a word (kept as written) and lays the parent out again at
    /// once.
    void setText(std::string_view amount);
    /// Sets the compared currency; the colour follows at the next refresh.
    void SetResourceType(ResourceType resourceType) { _resourceType = resourceType; }
    /// Parses the price again and shows it grouped; a price recolours by the balance.
    void Refresh();
    /// Red while the balance is below the price, else white; the notified amount is not used.
    void onChangedResoursAmountValue(int amountValue);

    int setedAmount() const { return _setedAmount; }
    bool isIntValue() const { return _isIntValue; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static bool IsCompared(ResourceType type);

    int _setedAmount = 0;
    std::string _amount;
    bool _isIntValue = false;
    engine::Ref<engine::ui::Text> _text;
    engine::Ref<engine::ui::RectTransform> _parentRectTransfom;
    engine::Subscription _walletChange;
};
