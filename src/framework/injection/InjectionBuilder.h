#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/scene/Resources.h"
#include "engine/scene/TypeBuilder.h"
#include "framework/injection/InjectedMemberType.h"
#include "framework/injection/InjectionAttributes.h"

/// Describes the members of a class that take part in injection, beside its other members in its `Reflect`:
/// each is an ordinary field or property of the registry with its marker as a mark, and its type made known to
/// the injector. A member added without a marker can still be named by a scene injector.
///
///     InjectionBuilder(type).Import("target", &Gun::target, "Target").Export("muzzle", &Gun::muzzle);
template <class T>
class InjectionBuilder {
public:
    explicit InjectionBuilder(engine::TypeBuilder<T>& type) : type(type) {}

    /// A field without a marker.
    template <class M>
    InjectionBuilder& Field(std::string name, M T::* member) {
        InjectedMemberType::Describe<M>();
        type.Field(std::move(name), member);
        return *this;
    }
    template <class M>
    InjectionBuilder& Import(std::string name, M T::* member, std::string key = {}) {
        return Marked(std::move(name), member, std::make_shared<ImportAttribute>(std::move(key)));
    }
    template <class M>
    InjectionBuilder& Export(std::string name, M T::* member, std::string key = {}) {
        return Marked(std::move(name), member, std::make_shared<ExportAttribute>(std::move(key)));
    }
    /// A field with any injection marker.
    template <class M, class A>
    InjectionBuilder& Marked(std::string name, M T::* member, std::shared_ptr<A> marker) {
        static_assert(std::is_base_of_v<InjectionAttribute, A>);
        InjectedMemberType::Describe<M>();
        type.Field(std::move(name), member, std::move(marker));
        return *this;
    }

    template <class Getter, class Setter>
    InjectionBuilder& ImportProperty(std::string name, Getter getter, Setter setter, std::string key = {}) {
        return MarkedProperty(std::move(name), getter, setter, std::make_shared<ImportAttribute>(std::move(key)));
    }
    template <class Getter, class Setter>
    InjectionBuilder& ExportProperty(std::string name, Getter getter, Setter setter, std::string key = {}) {
        return MarkedProperty(std::move(name), getter, setter, std::make_shared<ExportAttribute>(std::move(key)));
    }
    template <class Getter, class Setter, class A>
    InjectionBuilder& MarkedProperty(std::string name, Getter getter, Setter setter, std::shared_ptr<A> marker) {
        static_assert(std::is_base_of_v<InjectionAttribute, A>);
        using M = std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>;
        InjectedMemberType::Describe<M>();
        type.Property(std::move(name), getter, setter, std::move(marker));
        return *this;
    }

    /// Exports every object of the class (and of classes derived from it) that is added to the injector.
    InjectionBuilder& ExportClass(std::string key = {}) {
        type.Mark(std::make_shared<ExportAttribute>(std::move(key)));
        return *this;
    }

    /// Makes the class a service: its object is exported on the injector's first use. `instance`, when given,
    /// reads the class's own static instance, which is exported instead of a new object while it is set.
    InjectionBuilder& Service(std::shared_ptr<T> (*instance)() = nullptr) {
        ExportPreAttribute::Factory factory;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            factory = [](const engine::TypeInfo& of) -> std::optional<InjectTarget> {
                if (!IsThisClass(of)) return std::nullopt;
                return InjectTarget::Of(std::make_shared<T>());
            };
        }
        type.Mark(std::make_shared<ExportPreAttribute>(std::move(factory), Accessor(instance)));
        return *this;
    }
    /// Makes the class a service kept as the packaged resource at `path`, loaded as a `T`.
    InjectionBuilder& ServiceFromResource(std::string path, std::shared_ptr<T> (*instance)() = nullptr) {
        auto loader = [](const std::string& at) -> std::optional<InjectTarget> {
            // A missing resource is the caller's warning, not an error of the loader.
            try {
                const auto loaded = std::static_pointer_cast<T>(engine::Resources::LoadOrThrow(typeid(T), at));
                if (loaded) return InjectTarget::Of(loaded);
            } catch (const std::exception&) {
            }
            return std::nullopt;
        };
        type.Mark(std::make_shared<ExportPreResourceAttribute>(std::move(path), loader, Accessor(instance)));
        return *this;
    }

private:
    static ExportPreAttribute::StaticAccessor Accessor(std::shared_ptr<T> (*instance)()) {
        if (!instance) return {};
        return [instance](const engine::TypeInfo& of) -> std::optional<InjectTarget> {
            if (!IsThisClass(of)) return std::nullopt;
            const std::shared_ptr<T> value = instance();
            if (!value) return std::nullopt;
            return InjectTarget::Of(value);
        };
    }

    static bool IsThisClass(const engine::TypeInfo& of) { return of.Type() == std::type_index(typeid(T)); }

    engine::TypeBuilder<T>& type;
};
