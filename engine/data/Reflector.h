#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/Asset.h"
#include "engine/data/EnumNames.h"
#include "engine/data/Json.h"

namespace engine {

class Engine;

// Thrown by field codecs only; the reflector turns it into a log line naming the field.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What a reflector needs from whoever loads or copies objects: how references and shared
// assets are written and read, and where the values come from (for messages).
class ReflectContext {
public:
    virtual ~ReflectContext() = default;
    virtual Engine& engine() = 0;
    virtual Object* ReadRef(const Json& node) = 0;
    virtual Json WriteRef(Object* object) = 0;
    // Copies share assets by pointer; files name them by path.
    virtual bool SharesByPointer() const { return false; }
    virtual std::shared_ptr<void> ReadShared(const Json&) { return nullptr; }
    virtual Json WriteShared(std::shared_ptr<void>) { return nullptr; }
    // Copies: what a reference to `original` points at in the copy (the original itself
    // when it lies outside what is copied).
    virtual Object* CopiedRef(Object* original) { return original; }

    std::string source;  // "scene file assets/scenes/Init.json"
    std::string where;   // "object Hud/LoadingScreen, component LoadingScreen"
    // The fields enclosing the one being read, so messages about nested structures name
    // the whole path ("music.volume", "skins[2].price").
    std::string fieldPrefix;
};

template <class T, class Enable = void>
struct FieldCodec;

// Where each field of an object lives, in the order its Reflect names them: a copy reads
// the original's values from here instead of through JSON.
struct GatheredFields {
    struct Entry {
        const char* name;
        const void* value;
        const std::type_info* type;
    };
    std::vector<Entry> entries;
    // The original's bytes. A field outside them is a value its Reflect made for writing
    // (gone once Reflect returns): such an object is copied through JSON instead.
    const char* begin = nullptr;
    std::size_t size = 0;
    bool outside = false;
    std::size_t next = 0;  // the entry a copy expects next

    void Reset(const void* object, std::size_t bytes) {
        entries.clear();
        begin = static_cast<const char*>(object);
        size = bytes;
        outside = false;
        next = 0;
    }
    // The original's value of a field of this name and type, or null.
    const void* Take(const char* name, const std::type_info& type);
};

// Reads or writes the authored fields of a component or record. A copy runs two of them: one
// that gathers where the original's fields are (a writing pass, as far as Reflect can tell)
// and one that sets the copy's fields from those (a reading pass).
class Reflector {
public:
    Reflector(bool reading, Json& node, ReflectContext& context)
        : _mode(reading ? Mode::Read : Mode::Write), _node(&node), _context(context) {}
    // Reads from a node it leaves as it is, so the node need not be copied first. `notFields`
    // names keys that belong to whoever holds the fields (a file's component entry names its
    // "type" beside them): they are neither read as fields nor reported as unknown. The keys
    // must outlive the reflector.
    Reflector(const Json& node, ReflectContext& context,
              std::span<const std::string_view> notFields = {})
        : _mode(Mode::Read),
          _node(const_cast<Json*>(&node)),  // a reading pass never changes its node
          _context(context),
          _notFields(notFields) {}
    enum class CopyPass { Gather, Set };
    Reflector(CopyPass pass, GatheredFields& fields, ReflectContext& context)
        : _mode(pass == CopyPass::Gather ? Mode::Gather : Mode::Set),
          _node(&_blank),
          _context(context),
          _gathered(&fields) {}

    bool reading() const { return _mode == Mode::Read || _mode == Mode::Set; }
    ReflectContext& context() { return _context; }
    // The fields' JSON; empty while copying.
    Json& node() { return *_node; }

    template <class T>
    void Field(const char* name, T& value) {
        switch (_mode) {
            case Mode::Read:
                ReadField(name, value);
                break;
            case Mode::Write:
                FieldCodec<T>::Write((*_node)[name], value, _context);
                break;
            case Mode::Gather:
                Gather(name, value);
                break;
            case Mode::Set:
                if (const void* from = _gathered->Take(name, typeid(T))) {
                    try {
                        CopyField(*static_cast<const T*>(from), value, _context);
                    } catch (const std::exception& e) {
                        ReportError(name, e.what());
                    }
                }
                break;
        }
    }

    // After reading: fields present in the data that no Field() call asked for.
    std::vector<std::string> UnknownFields() const;
    // `field` is named with the enclosing fields of the context.
    void ReportError(const std::string& field, const std::string& what) const;
    // One warning for each unknown field (nested structures; files report their own).
    void ReportUnknownFields() const;

private:
    enum class Mode : std::uint8_t { Read, Write, Gather, Set };

    // The member of the node named so, marked as asked for; null when there is none.
    const Json* Member(const char* name);
    bool IsNotField(std::string_view key) const;

    template <class T>
    void ReadField(const char* name, T& value) {
        const Json* member = Member(name);
        if (!member) return;
        const std::size_t outer = _context.fieldPrefix.size();
        _context.fieldPrefix.append(name).push_back('.');
        try {
            FieldCodec<T>::Read(*member, value, _context);
        } catch (const std::exception& e) {
            _context.fieldPrefix.resize(outer);
            ReportError(name, e.what());
            return;
        }
        _context.fieldPrefix.resize(outer);
    }
    template <class T>
    void Gather(const char* name, const T& value) {
        const char* at = reinterpret_cast<const char*>(std::addressof(value));
        GatheredFields& g = *_gathered;
        if (at < g.begin || at + sizeof(T) > g.begin + g.size) g.outside = true;
        g.entries.push_back({name, std::addressof(value), &typeid(T)});
    }
    template <class T>
    static void CopyField(const T& from, T& to, ReflectContext& context);

    Mode _mode;
    Json* _node;
    ReflectContext& _context;
    GatheredFields* _gathered = nullptr;
    Json _blank;
    std::span<const std::string_view> _notFields;
    // Which members of the node (by place) a Field() call asked for.
    std::vector<bool> _asked;
};

namespace detail {
[[noreturn]] void Expected(const char* what, const Json& got);
template <class T>
concept Reflectable = requires(T t, Reflector& r) {
    t.Reflect(r);
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
Json WriteFloats(const float* values, int count);
void ReadFloats(const Json& node, float* values, int count, const char* expected);
// Whether a JSON number is finite and within ±limit.
bool FitsFloat(const Json& node, double limit);
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static void Read(const Json& j, bool& v, ReflectContext&) {
        if (!j.is_boolean()) detail::Expected("true or false", j);
        v = j.get<bool>();
    }
    static void Write(Json& j, const bool& v, ReflectContext&) { j = v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const Json& j, T& v, ReflectContext&) {
        if (!j.is_number()) detail::Expected("a number", j);
        if constexpr (std::is_integral_v<T>) {
            if (!j.is_number_integer()) detail::Expected("a whole number", j);
            // A value the field cannot hold would wrap around without a word.
            bool fits;
            if (j.is_number_unsigned()) {
                fits = j.get<std::uint64_t>() <=
                       static_cast<std::uint64_t>(std::numeric_limits<T>::max());
            } else if constexpr (std::is_signed_v<T>) {
                const auto value = j.get<std::int64_t>();
                fits = value >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
                       value <= static_cast<std::int64_t>(std::numeric_limits<T>::max());
            } else {
                const auto value = j.get<std::int64_t>();
                fits = value >= 0 && static_cast<std::uint64_t>(value) <=
                                         static_cast<std::uint64_t>(std::numeric_limits<T>::max());
            }
            if (!fits) {
                const std::string range = "a whole number from " +
                                          std::to_string(+std::numeric_limits<T>::min()) + " to " +
                                          std::to_string(+std::numeric_limits<T>::max());
                detail::Expected(range.c_str(), j);
            }
        } else {
            // A double beyond the field's range would become infinity without a word.
            if (!detail::FitsFloat(j, std::numeric_limits<T>::max()))
                detail::Expected("a number the field can hold", j);
        }
        v = j.get<T>();
    }
    static void Write(Json& j, const T& v, ReflectContext&) { j = v; }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const Json& j, std::string& v, ReflectContext&) {
        if (!j.is_string()) detail::Expected("a text", j);
        v = j.get<std::string>();
    }
    static void Write(Json& j, const std::string& v, ReflectContext&) { j = v; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const Json& j, E& v, ReflectContext&) {
        if constexpr (EnumNames<E>::defined) {
            if (j.is_string()) {
                const auto& names = EnumNames<E>::names;
                for (std::size_t i = 0; i < names.size(); ++i)
                    if (j.get<std::string>() == names[i]) {
                        v = static_cast<E>(i);
                        return;
                    }
                detail::Expected("one of the names of the enumeration", j);
            }
        }
        if (!j.is_number_integer()) detail::Expected("an enumeration name or number", j);
        v = static_cast<E>(j.get<long long>());
    }
    static void Write(Json& j, const E& v, ReflectContext&) {
        if constexpr (EnumNames<E>::defined) {
            auto name = EnumNames<E>::Name(v);
            if (!name.empty()) {
                j = std::string(name);
                return;
            }
        }
        j = static_cast<long long>(v);
    }
};

template <>
struct FieldCodec<Vector2> {
    static void Read(const Json& j, Vector2& v, ReflectContext&) {
        detail::ReadFloats(j, &v.x, 2, "an array of 2 numbers");
    }
    static void Write(Json& j, const Vector2& v, ReflectContext&) {
        j = detail::WriteFloats(&v.x, 2);
    }
};
template <>
struct FieldCodec<Vector3> {
    static void Read(const Json& j, Vector3& v, ReflectContext&) {
        detail::ReadFloats(j, &v.x, 3, "an array of 3 numbers");
    }
    static void Write(Json& j, const Vector3& v, ReflectContext&) {
        j = detail::WriteFloats(&v.x, 3);
    }
};
template <>
struct FieldCodec<Vector4> {
    static void Read(const Json& j, Vector4& v, ReflectContext&) {
        detail::ReadFloats(j, &v.x, 4, "an array of 4 numbers");
    }
    static void Write(Json& j, const Vector4& v, ReflectContext&) {
        j = detail::WriteFloats(&v.x, 4);
    }
};
// Rotations are authored as Euler angles in degrees.
template <>
struct FieldCodec<Quaternion> {
    static void Read(const Json& j, Quaternion& q, ReflectContext&) {
        Vector3 e;
        detail::ReadFloats(j, &e.x, 3, "an array of 3 Euler angles in degrees");
        q = math::Euler(e);
    }
    static void Write(Json& j, const Quaternion& q, ReflectContext&) {
        Vector3 e = math::ToEuler(q);
        j = detail::WriteFloats(&e.x, 3);
    }
};
// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
    static void Read(const Json& j, Color& c, ReflectContext&);
    static void Write(Json& j, const Color& c, ReflectContext&);
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const Json& j, std::vector<T>& v, ReflectContext& ctx) {
        if (!j.is_array()) detail::Expected("an array", j);
        std::vector<T> result(j.size());
        // "items." becomes "items[3]." while element 3 is read.
        const std::string outer = ctx.fieldPrefix;
        const std::string base = outer.ends_with('.') ? outer.substr(0, outer.size() - 1) : outer;
        for (std::size_t i = 0; i < j.size(); ++i) {
            ctx.fieldPrefix = base + "[" + std::to_string(i) + "].";
            try {
                FieldCodec<T>::Read(j[i], result[i], ctx);
            } catch (const FieldError& e) {
                ctx.fieldPrefix = outer;
                throw FieldError("element " + std::to_string(i) + ": " + e.what());
            }
        }
        ctx.fieldPrefix = outer;
        v = std::move(result);
    }
    static void Write(Json& j, const std::vector<T>& v, ReflectContext& ctx) {
        j = Json::array();
        for (const T& item : v) {
            Json element;
            FieldCodec<T>::Write(element, item, ctx);
            j.push_back(std::move(element));
        }
    }
};

// Nested authored structures (a sound pairing, a skin entry) reflect their own fields.
template <class T>
struct FieldCodec<T, std::enable_if_t<detail::Reflectable<T> && !std::is_base_of_v<Object, T> &&
                                      !std::is_base_of_v<Asset, T>>> {
    static void Read(const Json& j, T& v, ReflectContext& ctx) {
        if (!j.is_object()) detail::Expected("an object", j);
        Reflector r(j, ctx);
        v.Reflect(r);
        r.ReportUnknownFields();
    }
    static void Write(Json& j, const T& v, ReflectContext& ctx) {
        j = Json::object();
        Reflector r(false, j, ctx);
        const_cast<T&>(v).Reflect(r);
    }
};

// References to objects of the same scene or template (or to a template itself). A
// reference names an object; the field's type picks the object, its transform or the
// first component of the wanted type on it.
template <class T>
struct FieldCodec<Ref<T>> {
    static T* Adapt(Object* found) {
        if (!found) return nullptr;
        if (auto* exact = dynamic_cast<T*>(found)) return exact;
        GameObject* go = dynamic_cast<GameObject*>(found);
        if (!go) {
            if (auto* c = dynamic_cast<Component*>(found)) go = &c->gameObject();
            if (auto* t = dynamic_cast<Transform*>(found)) go = &t->gameObject();
        }
        if (!go) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            return go;
        } else if constexpr (std::is_same_v<T, Transform>) {
            return &go->transform();
        } else {
            return go->GetComponent<T>();
        }
    }
    static void Read(const Json& j, Ref<T>& v, ReflectContext& ctx) {
        if (j.is_null()) {
            v.Reset();
            return;
        }
        Object* found = ctx.ReadRef(j);
        T* adapted = Adapt(found);
        if (!adapted) throw FieldError("the reference " + j.dump() + " names no such object");
        v = Ref<T>(adapted);
    }
    static void Write(Json& j, const Ref<T>& v, ReflectContext& ctx) {
        j = v ? ctx.WriteRef(v.Get()) : Json(nullptr);
    }
};

// Shared assets: a path in files, the same instance in copies. Records load through
// Resources; other asset kinds specialise AssetLoader.
std::shared_ptr<Record> LoadRecord(Engine& engine, const std::string& path,
                                   std::shared_ptr<Record> (*make)());

template <class T>
struct AssetLoader {
    static std::shared_ptr<T> Load(Engine& engine, const std::string& path) {
        static_assert(std::is_base_of_v<Record, T>,
                      "specialise engine::AssetLoader for asset types that are not records");
        return std::dynamic_pointer_cast<T>(LoadRecord(
            engine, path, [] { return std::shared_ptr<Record>(std::make_shared<T>()); }));
    }
};

template <class T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static void Read(const Json& j, std::shared_ptr<T>& v, ReflectContext& ctx) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        if (ctx.SharesByPointer()) {
            v = std::static_pointer_cast<T>(ctx.ReadShared(j));
            return;
        }
        if (!j.is_string()) detail::Expected("the path of an asset", j);
        v = AssetLoader<T>::Load(ctx.engine(), j.get<std::string>());
        if (!v) throw FieldError("no asset at \"" + j.get<std::string>() + "\"");
    }
    static void Write(Json& j, const std::shared_ptr<T>& v, ReflectContext& ctx) {
        if (!v) {
            j = nullptr;
        } else if (ctx.SharesByPointer()) {
            j = ctx.WriteShared(v);
        } else {
            j = v->assetPath();
        }
    }
};

// How a copy sets a field from the original's value. Anything not named below goes through
// its codec's JSON, which is what a copy did for every field before.
template <class T>
void CopyThroughJson(const T& from, T& to, ReflectContext& context) {
    Json node;
    FieldCodec<T>::Write(node, from, context);
    FieldCodec<T>::Read(node, to, context);
}

namespace detail {
// Values whose codec reads back exactly what it wrote: a copy takes them as they are.
template <class T>
concept CopiedAsValue = std::is_arithmetic_v<T> || std::is_enum_v<T> ||
    std::is_same_v<T, std::string> || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
    std::is_same_v<T, Vector4> || std::is_same_v<T, Color>;
template <class T>
concept NestedStructure = Reflectable<T> && !std::is_base_of_v<Object, T> &&
                          !std::is_base_of_v<Asset, T> && !CopiedAsValue<T>;
}  // namespace detail

template <class T, class Enable = void>
struct FieldCopier {
    static void Copy(const T& from, T& to, ReflectContext& context) {
        CopyThroughJson(from, to, context);
    }
};

template <class T>
struct FieldCopier<T, std::enable_if_t<detail::CopiedAsValue<T>>> {
    static void Copy(const T& from, T& to, ReflectContext&) { to = from; }
};

// A rotation goes through its Euler angles, as in a file, so a copy turns exactly as an
// object built from the same values does.
template <>
struct FieldCopier<Quaternion> {
    static void Copy(const Quaternion& from, Quaternion& to, ReflectContext&) {
        to = math::Euler(math::ToEuler(from));
    }
};

template <class T>
struct FieldCopier<Ref<T>> {
    static void Copy(const Ref<T>& from, Ref<T>& to, ReflectContext& context) {
        if (!from) {
            to.Reset();
            return;
        }
        T* adapted = FieldCodec<Ref<T>>::Adapt(context.CopiedRef(from.Get()));
        if (!adapted) throw FieldError("the reference names no such object in the copy");
        to = Ref<T>(adapted);
    }
};

template <class T>
struct FieldCopier<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static void Copy(const std::shared_ptr<T>& from, std::shared_ptr<T>& to, ReflectContext&) {
        to = from;
    }
};

template <class T>
struct FieldCopier<std::vector<T>> {
    static void Copy(const std::vector<T>& from, std::vector<T>& to, ReflectContext& context) {
        std::vector<T> result(from.size());
        for (std::size_t i = 0; i < from.size(); ++i)
            FieldCopier<T>::Copy(from[i], result[i], context);
        to = std::move(result);
    }
};

template <class T>
struct FieldCopier<T, std::enable_if_t<detail::NestedStructure<T>>> {
    static void Copy(const T& from, T& to, ReflectContext& context) {
        GatheredFields fields;
        fields.Reset(&from, sizeof(T));
        Reflector gather(Reflector::CopyPass::Gather, fields, context);
        const_cast<T&>(from).Reflect(gather);
        if (fields.outside) {
            CopyThroughJson(from, to, context);
            return;
        }
        Reflector set(Reflector::CopyPass::Set, fields, context);
        to.Reflect(set);
    }
};

template <class T>
void Reflector::CopyField(const T& from, T& to, ReflectContext& context) {
    FieldCopier<T>::Copy(from, to, context);
}

}  // namespace engine
