// Templates: named builders that Instantiate turns into fresh object trees.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

/// Fills a freshly made root object (already named after the template) with components and
/// children. Nothing wakes until the whole tree is built.
using TemplateBuilder = std::function<void(GameObject& root)>;

struct Template {
    std::string name;
    TemplateBuilder build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

class TemplateRegistry {
public:
    void Register(std::string name, TemplateBuilder builder);
    /// The registered template, or an empty one when the name is unknown.
    Template Find(std::string_view name) const;
    bool Has(std::string_view name) const;

private:
    std::map<std::string, TemplateBuilder, std::less<>> builders_;
};

}  // namespace engine
