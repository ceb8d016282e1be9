#pragma once
// Component self-description. Every component type lists its fields and its operations once; scene
// files, delayed calls, buttons and the console all go through that list by name.
//
//     static void describe(hr::TypeBuilder<Door>& type) {
//         type.HR_FIELD(openAngle).HR_OPERATION(Open).HR_STATIC_FIELD(instance);
//     }
//
// The macros name a member once and describe it under that name. A member published under another
// name says both: type.operation("Click", &Button::click).

#include <cmath>
#include <concepts>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/value.h"

namespace hr {

class Component;
class Engine;
class GameObject;
class Template;
struct TypeInfo;

// A value that could not be taken: wrong kind, unknown name, out of range. The message says what was
// expected; callers add the file and line or the console line.
class ValueError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Turns names found in data (object paths, template names, asset names) into live things. Scene
// loading, template instantiation and the console each supply their own.
class Resolver {
  public:
    virtual ~Resolver() = default;
    // The object named by a path; nullptr when there is none.
    virtual GameObject* findObject(std::string_view path) const = 0;
    // A template by name; throws ValueError when there is none.
    virtual std::shared_ptr<const Template> findTemplate(std::string_view name) const = 0;
    // The running engine, for asset lookups (sprites, sounds, fonts).
    virtual Engine& engine() const = 0;
};

// Where a member path can go next: an object, a component, or nothing (an empty reference).
struct Target {
    GameObject* object = nullptr;
    Component* component = nullptr;
    bool empty() const { return !object && !component; }
};

// How one C++ type crosses the data boundary. Specialise for each field type:
//   static Value toValue(const T&);
//   static void fromValue(T&, const Value&, const Resolver&);   // throws ValueError
//   static std::optional<Target> follow(const T&);              // optional: reference types only
template <class T>
struct FieldCodec;

template <class T>
concept Codec = requires(T& t, const Value& v, const Resolver& r) {
    { FieldCodec<T>::toValue(t) } -> std::convertible_to<Value>;
    FieldCodec<T>::fromValue(t, v, r);
};

template <class T>
concept FollowableCodec = requires(const T& t) {
    { FieldCodec<T>::follow(t) } -> std::same_as<std::optional<Target>>;
};

// ---- codecs of the basic types ----

template <>
struct FieldCodec<bool> {
    static Value toValue(bool v) { return v; }
    static void fromValue(bool& out, const Value& v, const Resolver&) {
        if (v.is_boolean()) {
            out = v.get<bool>();
        } else if (v.is_number_integer() && (v.get<long long>() == 0 || v.get<long long>() == 1)) {
            out = v.get<long long>() != 0;
        } else {
            throw ValueError(std::string("expected true or false, got ") + valueKindName(v));
        }
    }
};

// A whole number beyond the field's type is refused: a cast would wrap it (3e9 became -2147483648).
template <std::integral T>
requires(!std::same_as<T, bool>) struct FieldCodec<T> {
    static Value toValue(T v) { return static_cast<long long>(v); }
    static void fromValue(T& out, const Value& v, const Resolver&) {
        bool inRange = false;
        if (v.is_number_unsigned()) {
            inRange = std::in_range<T>(v.get<unsigned long long>());
        } else if (v.is_number_integer()) {
            inRange = std::in_range<T>(v.get<long long>());
        } else if (v.is_number_float() && std::trunc(v.get<double>()) == v.get<double>()) {
            // Compared as doubles, before any cast: a cast of a double beyond the type is undefined.
            // The type's largest value plus one is a power of two, exact as a double.
            double d = v.get<double>();
            inRange = d >= static_cast<double>(std::numeric_limits<T>::min()) &&
                      d < static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
        } else {
            throw ValueError(std::string("expected an integer, got ") + valueKindName(v));
        }
        if (!inRange) {
            throw ValueError("integer out of range: " + toJsonText(v) + " (from " +
                             std::to_string(std::numeric_limits<T>::min()) + " to " +
                             std::to_string(std::numeric_limits<T>::max()) + ")");
        }
        out = v.is_number_float() ? static_cast<T>(v.get<double>()) : v.get<T>();
    }
};

template <std::floating_point T>
struct FieldCodec<T> {
    static Value toValue(T v) {
        if constexpr (std::same_as<T, float>)
            return floatValue(v);
        else
            return v;
    }
    static void fromValue(T& out, const Value& v, const Resolver&) {
        if (!v.is_number()) throw ValueError(std::string("expected a number, got ") + valueKindName(v));
        if (std::same_as<T, float> && !fitsFloat(v.get<double>()))
            throw ValueError("number beyond the range of a float: " + toJsonText(v));
        out = v.get<T>();
    }
};

template <class E>
concept Enumeration = std::is_enum_v<E>;

// The names of an enumeration's values, for the types that have them (platform/engine/enum_codec.h).
template <class E>
struct EnumNames {};

// An enumeration without names crosses as its number.
template <Enumeration E>
struct FieldCodec<E> {
    static Value toValue(E v) { return static_cast<long long>(v); }
    static void fromValue(E& out, const Value& v, const Resolver& r) {
        std::underlying_type_t<E> n{};
        FieldCodec<std::underlying_type_t<E>>::fromValue(n, v, r);
        out = static_cast<E>(n);
    }
};

template <>
struct FieldCodec<std::string> {
    static Value toValue(const std::string& v) { return v; }
    static void fromValue(std::string& out, const Value& v, const Resolver&) {
        if (!v.is_string()) throw ValueError(std::string("expected a string, got ") + valueKindName(v));
        out = v.get<std::string>();
    }
};

// A value passed through as it is: operations that take several named arguments receive an object.
template <>
struct FieldCodec<Value> {
    static Value toValue(const Value& v) { return v; }
    static void fromValue(Value& out, const Value& v, const Resolver&) { out = v; }
};

template <>
struct FieldCodec<Vec2> {
    static Value toValue(Vec2 v) {
        Value out = Value::object();
        out["x"] = floatValue(v.x);
        out["y"] = floatValue(v.y);
        return out;
    }
    static void fromValue(Vec2& out, const Value& v, const Resolver& r);
};

template <>
struct FieldCodec<Vec3> {
    static Value toValue(Vec3 v) {
        Value out = Value::object();
        out["x"] = floatValue(v.x);
        out["y"] = floatValue(v.y);
        out["z"] = floatValue(v.z);
        return out;
    }
    static void fromValue(Vec3& out, const Value& v, const Resolver& r);
};

template <>
struct FieldCodec<Color> {
    static Value toValue(Color c) {
        Value out = Value::object();
        out["r"] = floatValue(c.r);
        out["g"] = floatValue(c.g);
        out["b"] = floatValue(c.b);
        out["a"] = floatValue(c.a);
        return out;
    }
    // Accepts [r, g, b, a] floats, {"r":..} or "#rrggbb[aa]".
    static void fromValue(Color& out, const Value& v, const Resolver& r);
};

template <class T>
requires Codec<T>
struct FieldCodec<std::vector<T>> {
    static Value toValue(const std::vector<T>& list) {
        Value out = Value::array();
        for (const auto& element : list)
            out.push_back(FieldCodec<T>::toValue(element));
        return out;
    }
    static void fromValue(std::vector<T>& out, const Value& v, const Resolver& r) {
        if (!v.is_array()) throw ValueError(std::string("expected a list, got ") + valueKindName(v));
        std::vector<T> result(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            try {
                if constexpr (std::same_as<T, bool>) {
                    bool b = false;
                    FieldCodec<bool>::fromValue(b, v[i], r);
                    result[i] = b;
                } else {
                    FieldCodec<T>::fromValue(result[i], v[i], r);
                }
            } catch (const ValueError& e) {
                throw ValueError("element " + std::to_string(i) + ": " + e.what());
            }
        }
        out = std::move(result);
    }
};

// ---- type descriptions ----

struct FieldInfo {
    std::string name;
    std::function<Value(const Component&)> get;
    std::function<void(Component&, const Value&, const Resolver&)> set;  // empty for read-only members
    // For reference fields: where the reference leads. Empty function for plain values.
    std::function<std::optional<Target>(Component&)> follow;
    // For lists: the element at an index, as a Target when the elements are references.
    std::function<std::optional<Target>(Component&, size_t)> followElement;
};

struct OperationInfo {
    std::string name;
    bool takesArgument = false;
    std::function<void(Component&, const Value&, const Resolver&)> call;
};

struct StaticFieldInfo {
    std::string name;
    std::function<Value()> get;
    std::function<void(const Value&, const Resolver&)> set;
    std::function<std::optional<Target>()> follow;
};

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract bases
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::vector<StaticFieldInfo> staticFields;
    // Which per-frame hooks the type overrides, so the frame loop only calls components that have them.
    bool hasPhysicsStep = false;
    bool hasFrame = false;
    bool hasAfterFrame = false;

    bool isA(const TypeInfo& other) const {
        for (const TypeInfo* t = this; t; t = t->base) {
            if (t == &other) return true;
        }
        return false;
    }
    const FieldInfo* findField(std::string_view fieldName) const;
    const OperationInfo* findOperation(std::string_view operationName) const;
    const StaticFieldInfo* findStaticField(std::string_view fieldName) const;
};

namespace detail {
template <class T>
struct MethodTraits;
template <class C, class R>
struct MethodTraits<R (C::*)()> {
    using Class = C;
    static constexpr int arity = 0;
};
template <class C, class R, class A>
struct MethodTraits<R (C::*)(A)> {
    using Class = C;
    using Argument = std::remove_cvref_t<A>;
    static constexpr int arity = 1;
};
}  // namespace detail

template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // A field read and written directly. The member may be declared in a base class of T.
    template <class F, class C>
    requires std::is_base_of_v<C, T> TypeBuilder& field(std::string name, F C::*member) {
        static_assert(Codec<F>, "no FieldCodec for this field type");
        FieldInfo f;
        f.name = std::move(name);
        f.get = [member](const Component& c) { return Value(FieldCodec<F>::toValue(self(c).*member)); };
        f.set = [member](Component& c, const Value& v, const Resolver& r) {
            FieldCodec<F>::fromValue(self(c).*member, v, r);
        };
        if constexpr (FollowableCodec<F>) {
            f.follow = [member](Component& c) { return FieldCodec<F>::follow(self(c).*member); };
        }
        addElementFollow<F>(f, [member](Component& c) -> F& { return self(c).*member; });
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A field that takes only some of its type's values: `problem` says what is wrong with a value
    // ("" when it is fine), and such a value is refused as a bad value (in a file, with its file, line
    // and field) before the field changes.
    template <class F, class C, class Check>
    requires std::is_base_of_v<C, T> && std::is_invocable_r_v<std::string, Check, const F&> TypeBuilder&
    field(std::string name, F C::*member, Check problem) {
        field(std::move(name), member);
        info_.fields.back().set = [member, problem](Component& c, const Value& v, const Resolver& r) {
            F value{};
            FieldCodec<F>::fromValue(value, v, r);
            if (std::string wrong = problem(value); !wrong.empty()) throw ValueError(wrong);
            self(c).*member = std::move(value);
        };
        return *this;
    }

    // A member with side effects, read and written through functions (for example a label's text).
    template <class Getter, class Setter>
    TypeBuilder& property(std::string name, Getter getter, Setter setter) {
        using F = std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>;
        static_assert(Codec<F>, "no FieldCodec for this property type");
        FieldInfo f;
        f.name = std::move(name);
        f.get = [getter](const Component& c) { return Value(FieldCodec<F>::toValue(getter(self(c)))); };
        f.set = [setter](Component& c, const Value& v, const Resolver& r) {
            F value{};
            FieldCodec<F>::fromValue(value, v, r);
            setter(self(c), std::move(value));
        };
        if constexpr (FollowableCodec<F>) {
            f.follow = [getter](Component& c) { return FieldCodec<F>::follow(getter(self(c))); };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A member that can only be read.
    template <class Getter>
    TypeBuilder& readOnly(std::string name, Getter getter) {
        using F = std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>;
        FieldInfo f;
        f.name = std::move(name);
        f.get = [getter](const Component& c) { return Value(FieldCodec<F>::toValue(getter(self(c)))); };
        if constexpr (FollowableCodec<F>) {
            f.follow = [getter](Component& c) { return FieldCodec<F>::follow(getter(self(c))); };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // An operation callable by name, with no argument or one.
    template <class Method>
    TypeBuilder& operation(std::string name, Method method) {
        using Traits = detail::MethodTraits<Method>;
        static_assert(std::is_base_of_v<typename Traits::Class, T>);
        OperationInfo op;
        op.name = std::move(name);
        if constexpr (Traits::arity == 0) {
            op.call = [method](Component& c, const Value&, const Resolver&) { (self(c).*method)(); };
        } else {
            using A = typename Traits::Argument;
            static_assert(Codec<A>, "no FieldCodec for this argument type");
            op.takesArgument = true;
            op.call = [method](Component& c, const Value& v, const Resolver& r) {
                A argument{};
                FieldCodec<A>::fromValue(argument, v, r);
                (self(c).*method)(std::move(argument));
            };
        }
        info_.operations.push_back(std::move(op));
        return *this;
    }

    // A class-wide field (a static member), reachable as Type::name.
    template <class F>
    TypeBuilder& staticField(std::string name, F* variable) {
        static_assert(Codec<F>, "no FieldCodec for this field type");
        StaticFieldInfo f;
        f.name = std::move(name);
        f.get = [variable] { return Value(FieldCodec<F>::toValue(*variable)); };
        f.set = [variable](const Value& v, const Resolver& r) { FieldCodec<F>::fromValue(*variable, v, r); };
        if constexpr (FollowableCodec<F>) {
            f.follow = [variable] { return FieldCodec<F>::follow(*variable); };
        }
        info_.staticFields.push_back(std::move(f));
        return *this;
    }

  private:
    static T& self(Component& c) { return static_cast<T&>(c); }
    static const T& self(const Component& c) { return static_cast<const T&>(c); }

    template <class F, class Access>
    static void addElementFollow(FieldInfo& f, Access access) {
        if constexpr (requires { typename F::value_type; } && !std::same_as<F, std::string>) {
            using E = typename F::value_type;
            if constexpr (FollowableCodec<E>) {
                f.followElement = [access](Component& c, size_t index) -> std::optional<Target> {
                    auto& list = access(c);
                    if (index >= list.size()) return std::nullopt;
                    return FieldCodec<E>::follow(list[index]);
                };
            }
        }
    }

    TypeInfo& info_;
};

// Hook detection: a type overrides a hook when the hook's member pointer is no longer Component's own.
template <class T, class Hook>
inline constexpr bool overridesHook = !std::is_same_v<Hook, void (Component::*)()>;

// The description of T, built once on first use from T::describe. Metadata only: it never changes after
// it is built.
template <class T>
const TypeInfo& typeInfoOf();

// Every component type the running game knows, by name.
class TypeRegistry {
  public:
    template <class T>
    void add() {
        const TypeInfo& info = typeInfoOf<T>();
        addInfo(info);
    }
    void addInfo(const TypeInfo& info);
    const TypeInfo* find(std::string_view name) const;
    std::vector<const TypeInfo*> all() const;

  private:
    std::map<std::string, const TypeInfo*, std::less<>> types_;
};

}  // namespace hr

// Declares the type name and description hook of a component class. Put it first in the class body.
#define HR_COMPONENT(TypeName)                               \
  public:                                                    \
    using DescribedType = TypeName;                          \
    static constexpr std::string_view kTypeName = #TypeName; \
    const ::hr::TypeInfo& typeInfo() const override {        \
        return ::hr::typeInfoOf<TypeName>();                 \
    }                                                        \
    template <class>                                         \
    friend const ::hr::TypeInfo& ::hr::typeInfoOf();         \
                                                             \
  private:

// A field (one that refuses some values), an operation or a class-wide field of the component being
// described, under its own name.
#define HR_FIELD(member) field(#member, &DescribedType::member)
#define HR_CHECKED_FIELD(member, problem) field(#member, &DescribedType::member, problem)
#define HR_OPERATION(member) operation(#member, &DescribedType::member)
#define HR_STATIC_FIELD(member) staticField(#member, &DescribedType::member)
