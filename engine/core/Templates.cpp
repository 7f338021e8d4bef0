// Template registry.
#include "engine/core/Templates.h"

namespace engine {

// Maps names to builders. Registering a name again replaces its builder, while Find returns
// copies, so a Template already handed out keeps the old one.
void TemplateRegistry::Register(std::string name, TemplateBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

Template TemplateRegistry::Find(std::string_view name) const {
    const auto it = builders_.find(name);
    if (it == builders_.end()) return {};
    return {it->first, it->second};
}

bool TemplateRegistry::Has(std::string_view name) const { return builders_.contains(name); }

}  // namespace engine
