/*
 * Checks the conversion between records and JSON text: exact output, reading back, and what is
 * reported when the input doesn't fit. Small record types at the top cover the supported field
 * kinds, and two hook specialisations add a custom type and one that throws. Reading returns a
 * value together with a list of errors; tolerant mode, the default, still hands the value over
 * after a bad field, while strict mode then fails. The fixture catches log lines so that the tests
 * can count warnings and errors as well.
 */
#include "engine/json/Json.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Json;
using engine::JsonMode;
using engine::JsonValue;
using engine::Vector2;
using engine::Vector3;

// The one-byte underlying type matters: a read accepts 0 to 255 and doesn't check whether the
// number is a declared value.
enum class Colour : std::uint8_t { Red = 1, Green = 2 };

struct Amount {
    int id = 0;
    std::int64_t amount = 0;
    bool operator==(const Amount&) const = default;
    ENGINE_RECORD(Amount, id, amount)
};

// A record without fields is valid and is written as an empty object.
struct Nothing {
    bool operator==(const Nothing&) const = default;
    ENGINE_RECORD(Nothing)
};

// One field of every kind the writer and reader know.
struct Shop {
    int id = 0;
    std::int64_t coins = 0;
    std::uint64_t serial = 0;
    bool open = false;
    float rating = 0.0f;
    double price = 0.0;
    std::string name;
    Colour colour = Colour::Red;
    std::vector<int> tags;
    std::vector<Amount> stock;
    Amount featured;
    // An empty optional is written as null rather than left out.
    std::optional<int> discount;
    std::optional<Amount> bonus;
    Vector2 position;
    Vector3 scale;
    std::map<std::string, int> prices;
    JsonValue extra;
    Nothing empty;
    bool operator==(const Shop&) const = default;
    ENGINE_RECORD(Shop, id, coins, serial, open, rating, price, name, colour, tags, stock, featured, discount, bonus,
                  position, scale, prices, extra, empty)
};

// Defaults that are not zero, so a read that wrongly resets a field shows.
struct Order {
    int count = 7;
    std::uint8_t level = 3;
    bool gift = true;
    std::string note = "none";
    float weight = 1.5f;
    Colour colour = Colour::Green;
    // Starts non-empty so that a test can tell replacing the list from appending to it.
    std::vector<int> slots{1, 2};
    std::vector<Amount> items;
    std::optional<int> limit;
    // Starts with a value, so that both a partial object and a null have something to act on.
    std::optional<Amount> reward = Amount{5, 50};
    std::map<std::string, int> bids;
    Vector2 at{1.0f, 1.0f};
    bool operator==(const Order&) const = default;
    ENGINE_RECORD(Order, count, level, gift, note, weight, colour, slots, items, limit, reward, bids, at)
};

struct BaseAns {
    int code = 0;
    std::string message;
    ENGINE_RECORD(BaseAns, code, message)
};

struct LoginData {
    std::string token;
    ENGINE_RECORD(LoginData, token)
};

// The derived form names the base record, whose fields are written and read before the own ones.
// That base may itself be derived, as the next type shows.
struct LoginAns : BaseAns {
    LoginData data;
    ENGINE_RECORD_DERIVED(LoginAns, BaseAns, data)
};

struct TimedLoginAns : LoginAns {
    std::int64_t serverTime = 0;
    ENGINE_RECORD_DERIVED(TimedLoginAns, LoginAns, serverTime)
};

// Plain ENGINE_RECORD lists exactly its own fields, even in a struct that inherits from a record.
struct Detached : BaseAns {
    int own = 0;
    ENGINE_RECORD(Detached, own)
};

// A type added from outside through the JsonField hook: a colour written as "#rrggbbaa".
struct Tint {
    std::uint32_t rgba = 0;
    bool operator==(const Tint&) const = default;
};

// Has no record macro, so it can be converted only through the hook below.
struct Grumpy {};

} // namespace

// The specialisation has to stand outside the unnamed namespace and before the first record that
// uses the type, so the namespace is closed here and opened again further down.
template <> struct engine::JsonField<Tint> {
    static void Write(const Tint& value, JsonValue& out) {
        static constexpr char hex[] = "0123456789abcdef";
        std::string text = "#";
        // Goes from the highest four bits to the lowest, so leading zeros are kept and there are
        // always eight digits: 0x12abcdef gives "1" at shift 28, "2" at 24 and "f" at 0. The
        // counter must be signed, as the loop ends when it drops to -4.
        for (int shift = 28; shift >= 0; shift -= 4)
            text += hex[(value.rgba >> shift) & 0xF];
        out = text;
    }
    static bool Read(const JsonValue& in, Tint& out, JsonReader& reader) {
        // Stays null for anything but a string, so the checks below must test the pointer first.
        // Taking the address of the reference avoids a copy.
        const std::string* text = in.is_string() ? &in.get_ref<const std::string&>() : nullptr;
        std::uint32_t rgba = 0;
        // Nine characters are the "#" and eight digits. A text such as "#zz" fails here, before
        // the loop looks at its digits.
        bool valid = text && text->size() == 9 && (*text)[0] == '#';
        for (std::size_t i = 1; valid && i < text->size(); ++i) {
            char c = (*text)[i];
            // Lower case digits are accepted and upper case ones are not, in line with what the
            // writer produces: "a" gives 10, "A" gives -1.
            int digit = c >= '0' && c <= '9' ? c - '0' : (c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1);
            valid = digit >= 0;
            // For a bad digit this mixes in garbage, but the loop then stops and the result is
            // dropped.
            rgba = (rgba << 4) | static_cast<std::uint32_t>(digit);
        }
        if (!valid) {
            // The message carries no field name. The reader adds the path itself, for example
            // "layers[0]: ".
            reader.Problem("expected a colour like #rrggbbaa");
            return false;
        }
        // The target is written once the whole text has passed, so a failed read leaves it as it
        // was.
        out.rgba = rgba;
        return true;
    }
};

// A hook that breaks the no-throw promise; the facade must still not let it escape.
template <> struct engine::JsonField<Grumpy> {
    static void Write(const Grumpy&, JsonValue&) { throw std::runtime_error("grumpy write"); }
    static bool Read(const JsonValue&, Grumpy&, JsonReader&) { throw std::runtime_error("grumpy read"); }
};

namespace {

// Uses the hooked type both as a plain field and as a list element.
struct Paint {
    Tint tint;
    std::vector<Tint> layers;
    bool operator==(const Paint&) const = default;
    ENGINE_RECORD(Paint, tint, layers)
};

struct Reading {
    float f = 0.0f;
    double d = 0.0;
    ENGINE_RECORD(Reading, f, d)
};

struct Wide {
    std::int64_t low = 0;
    std::int64_t high = 0;
    std::int64_t odd = 0;
    std::uint64_t top = 0;
    bool operator==(const Wide&) const = default;
    ENGINE_RECORD(Wide, low, high, odd, top)
};

struct Label {
    std::string text;
    ENGINE_RECORD(Label, text)
};

// Keeps log lines for inspection instead of printing them.
class JsonRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        _sink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
            // The line is a view, so it is copied in order to be kept beyond the callback.
            _lines.push_back({level, std::string(line)});
        });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it must be removed before the fixture goes
        // away.
        engine::Log::RemoveSink(_sink);
        engine::Log::SetStderr(true);
    }

    int CountLines(engine::LogLevel level) const {
        int count = 0;
        for (const auto& line : _lines)
            count += line.first == level ? 1 : 0;
        return count;
    }

    std::vector<std::pair<engine::LogLevel, std::string>> _lines;

private:
    int _sink = 0;
};

TEST_F(JsonRecordTest, NestedRecordWritesCompactTextInDeclarationOrderAndReadsBack) {
    Shop shop;
    shop.id = 12;
    shop.coins = -5000000000;
    // The value is above the signed 64-bit maximum of 9223372036854775807, so it would show a
    // writer that goes through a signed integer.
    shop.serial = 18000000000000000000u;
    shop.open = true;
    shop.rating = 4.7f;
    shop.price = 0.1;
    shop.name = "Rose \"Café\" 🌹";
    shop.colour = Colour::Green;
    shop.tags = {3, 1, 2};
    shop.stock = {{1, 10}, {2, 20}};
    shop.featured = {9, 99};
    shop.bonus = Amount{4, 40};
    shop.position = {1.5f, -2.0f};
    shop.scale = {0.1f, 0.2f, 0.3f};
    // Given as tulip then lily, but the map sorts its keys, so the text has lily first.
    shop.prices = {{"tulip", 5}, {"lily", 3}};
    // The untyped value keeps the key order of its source, "b" before "a", and the difference
    // between 1 and 1.0.
    shop.extra = JsonValue::parse(R"({"b":[1,2.5,"s",null,true,1.0],"a":{}})");

    // The enum is written as its number, and whole floats keep their ".0", as in -2.0.
    const std::string expected =
        R"({"id":12,"coins":-5000000000,"serial":18000000000000000000,"open":true,"rating":4.7,"price":0.1,)"
        R"("name":"Rose \"Café\" 🌹","colour":2,"tags":[3,1,2],"stock":[{"id":1,"amount":10},{"id":2,"amount":20}],)"
        R"("featured":{"id":9,"amount":99},"discount":null,"bonus":{"id":4,"amount":40},)"
        R"("position":{"x":1.5,"y":-2.0},"scale":{"x":0.1,"y":0.2,"z":0.3},"prices":{"lily":3,"tulip":5},)"
        R"("extra":{"b":[1,2.5,"s",null,true,1.0],"a":{}},"empty":{}})";
    std::string text = Json::ToJson(shop);
    EXPECT_EQ(text, expected);
    // Compares the value tree as well, since it is reached by another call than the text.
    EXPECT_EQ(Json::ToJsonValue(shop), JsonValue::parse(expected));

    auto read = Json::FromJson<Shop>(text, JsonMode::Strict);
    // The first error is printed on failure, with a guard for an empty list.
    ASSERT_TRUE(read.ok()) << (read.errors.empty() ? "" : read.errors.front());
    EXPECT_TRUE(read.errors.empty());
    EXPECT_EQ(read.value, shop);
    EXPECT_EQ(Json::ToJson(read.value), expected);

    // An untyped value written on its own goes through the same writer.
    EXPECT_EQ(Json::ToJson(shop.extra), R"({"b":[1,2.5,"s",null,true,1.0],"a":{}})");
}

TEST_F(JsonRecordTest, SixtyFourBitIntegersAreExact) {
    // 2^53 + 1 has no double of its own, so any trip through floating point would change it.
    Wide wide{std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), 9007199254740993,
              std::numeric_limits<std::uint64_t>::max()};
    const std::string expected =
        R"({"low":-9223372036854775808,"high":9223372036854775807,"odd":9007199254740993,"top":18446744073709551615})";
    EXPECT_EQ(Json::ToJson(wide), expected);
    auto read = Json::FromJson<Wide>(expected, JsonMode::Strict);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value, wide);

    // Each value lies just outside its type: one above the signed maximum, and one below zero for
    // the unsigned field. Both are reported instead of wrapped.
    auto over = Json::FromJson<Wide>(R"({"high":9223372036854775808,"top":-1})");
    EXPECT_EQ(over.errors,
              (std::vector<std::string>{"high: expected integer in -9223372036854775808..9223372036854775807, got "
                                        "9223372036854775808",
                                        "top: expected integer in 0..18446744073709551615, got -1"}));
    // The rejected fields keep their defaults, as do the two that are missing from the text.
    EXPECT_EQ(over.value, Wide{});
}

TEST_F(JsonRecordTest, FloatsAndDoublesUseTheirShortestRoundTripForm) {
    struct FloatCase {
        float value;
        const char* text;
    };
    // Each text is the shortest decimal that reads back as the same float. A third needs eight
    // digits, whole numbers keep a ".0", negative zero keeps its sign, and very large or small
    // values switch to an exponent.
    const std::vector<FloatCase> floats = {
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {4.7f, "4.7"},
        {1.0f / 3.0f, "0.33333334"},
        {3.0f, "3.0"},
        {16777216.0f, "16777216.0"},
        {-0.0f, "-0.0"},
        {1e20f, "1e+20"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
    };
    for (const auto& c : floats) {
        Reading reading;
        reading.f = c.value;
        std::string text = Json::ToJson(reading);
        EXPECT_EQ(text, std::string(R"({"f":)") + c.text + R"(,"d":0.0})");
        auto read = Json::FromJson<Reading>(text, JsonMode::Strict);
        ASSERT_TRUE(read.ok()) << c.text;
        // Compares the bytes because == takes -0.0 and 0.0 as equal and would hide a lost sign.
        EXPECT_EQ(std::memcmp(&read.value.f, &c.value, sizeof(float)), 0) << c.text;
        // A float read into a double keeps the decimal that was written, not the float's binary expansion.
        EXPECT_EQ(Json::FromJson<Reading>(std::string(R"({"d":)") + c.text + "}").value.d, std::stod(c.text));
    }

    struct DoubleCase {
        double value;
        const char* text;
    };
    // The sum of 0.1 and 0.2 isn't the double nearest to 0.3, so it needs all 17 digits to read
    // back exactly.
    const std::vector<DoubleCase> doubles = {
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e300, "1e+300"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
    };
    for (const auto& c : doubles) {
        Reading reading;
        reading.d = c.value;
        std::string text = Json::ToJson(reading);
        EXPECT_EQ(text, std::string(R"({"f":0.0,"d":)") + c.text + "}");
        EXPECT_EQ(Json::FromJson<Reading>(text).value.d, c.value) << c.text;
    }
}

TEST_F(JsonRecordTest, NonFiniteNumbersAreWrittenAsNullWithAWarning) {
    Reading reading;
    reading.f = std::numeric_limits<float>::quiet_NaN();
    reading.d = -std::numeric_limits<double>::infinity();
    std::string text = Json::ToJson(reading);
    EXPECT_EQ(text, R"({"f":null,"d":null})");
    // One warning for each of the two fields.
    EXPECT_EQ(CountLines(engine::LogLevel::Warning), 2);
    auto read = Json::FromJson<Reading>(text, JsonMode::Strict);
    // The null counts as absent even in strict mode, so the round trip succeeds but NaN comes back
    // as the default 0.
    EXPECT_TRUE(read.ok());
    EXPECT_EQ(read.value.f, 0.0f);
}

TEST_F(JsonRecordTest, StringsAreEscapedAndInvalidUtf8IsReplaced) {
    Label label{"quote\" back\\ line\n tab\t bell\x07 é 🌹 \xE2\x80\xA8"};
    const std::string expected = "{\"text\":\"quote\\\" back\\\\ line\\n tab\\t bell\\u0007 é 🌹 \xE2\x80\xA8\"}";
    EXPECT_EQ(Json::ToJson(label), expected);
    EXPECT_EQ(Json::FromJson<Label>(expected, JsonMode::Strict).value.text, label.text);
    EXPECT_TRUE(_lines.empty());

    // A lone continuation byte, a truncated sequence, an overlong form and a surrogate each become U+FFFD.
    Label broken{"a\x80z \xE2\x82 \xC0\xAF \xED\xA0\x80"};
    std::string text = Json::ToJson(broken);
    // The replacement goes byte by byte, not by sequence: one mark for the lone byte, two for the
    // truncated form, two for the overlong one and three for the surrogate.
    EXPECT_EQ(text, "{\"text\":\"a\xEF\xBF\xBDz \xEF\xBF\xBD\xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD "
                    "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"}");
    EXPECT_TRUE(Json::FromJson<Label>(text, JsonMode::Strict).ok());
    // One warning covers the whole string, although eight bytes were replaced.
    EXPECT_EQ(CountLines(engine::LogLevel::Warning), 1);
}

// A null leaves a plain field at its default but empties an optional, which is why null for the
// reward removes its initial value. An enum is checked against its underlying type, so 42 is kept
// and 300 is refused. Problems are listed in the order of the text, and the reading goes on after
// each.
TEST_F(JsonRecordTest, ReadingKeepsDefaultsForMissingNullAndMistypedKeysAndNamesTheirPaths) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> errors;
        std::function<void(const Order&)> check;
    };
    // The lambdas below hold this by reference, so it has to live as long as the cases.
    const Order defaults;
    const std::vector<Case> cases = {
        {"unknown keys are ignored",
         R"({"count":2,"mystery":{"a":[1]},"more":[]})",
         {},
         [&](const Order& o) {
             // Compares the whole record, so a change to any other field would show too.
             Order expected;
             expected.count = 2;
             EXPECT_EQ(o, expected);
         }},
        {"missing keys keep defaults", "{}", {}, [&](const Order& o) { EXPECT_EQ(o, defaults); }},
        {"null keeps defaults",
         R"({"count":null,"note":null,"slots":null,"limit":null,"at":null})",
         {},
         [&](const Order& o) { EXPECT_EQ(o, defaults); }},
        {"string for int",
         R"({"count":"5","note":"read on"})",
         {"count: expected integer, got string"},
         [](const Order& o) {
             EXPECT_EQ(o.count, 7);
             // The note comes after the bad field, so this shows that the reading went on.
             EXPECT_EQ(o.note, "read on");
         }},
        {"fraction for int",
         R"({"count":2.5})",
         {"count: expected integer, got fractional number 2.5"},
         [](const Order& o) { EXPECT_EQ(o.count, 7); }},
        {"whole float for int", R"({"count":4.0})", {}, [](const Order& o) { EXPECT_EQ(o.count, 4); }},
        {"int32 overflow",
         R"({"count":3000000000})",
         {"count: expected integer in -2147483648..2147483647, got 3000000000"},
         [](const Order& o) { EXPECT_EQ(o.count, 7); }},
        {"uint8 range",
         R"({"level":256,"count":-2147483648})",
         {"level: expected integer in 0..255, got 256"},
         [](const Order& o) {
             EXPECT_EQ(o.level, 3);
             // The lowest int is accepted, so the range check includes its ends.
             EXPECT_EQ(o.count, std::numeric_limits<int>::min());
         }},
        {"number for bool",
         R"({"gift":0})",
         {"gift: expected boolean, got integer"},
         [](const Order& o) { EXPECT_TRUE(o.gift); }},
        {"bool for string",
         R"({"note":false})",
         {"note: expected string, got boolean"},
         [](const Order& o) { EXPECT_EQ(o.note, "none"); }},
        {"object for array",
         R"({"slots":{"a":1}})",
         {"slots: expected array, got object"},
         [](const Order& o) {
             EXPECT_EQ(o.slots, (std::vector<int>{1, 2}));
         }},
        {"bad element keeps its position",
         R"({"slots":[5,"six",null,8]})",
         {"slots[1]: expected integer, got string"},
         [](const Order& o) {
             // The list is replaced, not merged with the initial {1, 2}. The bad element and the
             // null both become 0 so that 8 stays at index 3, but only the string is reported.
             EXPECT_EQ(o.slots, (std::vector<int>{5, 0, 0, 8}));
         }},
        {"nested record field",
         R"({"items":[{"id":1,"amount":5},{"id":2},{"id":3,"amount":"x"}]})",
         {"items[2].amount: expected integer, got string"},
         [](const Order& o) {
             // An element with a bad or missing field stays in the list, with that field at its
             // default.
             EXPECT_EQ(o.items, (std::vector<Amount>{{1, 5}, {2, 0}, {3, 0}}));
         }},
        {"map entry",
         R"({"bids":{"rose":3,"lily pad":"x"}})",
         {R"(bids["lily pad"]: expected integer, got string)"},
         [](const Order& o) {
             // The entry with the bad value keeps its key and gets 0. In the path the key is
             // quoted, so its space stays readable.
             EXPECT_EQ(o.bids, (std::map<std::string, int>{{"lily pad", 0}, {"rose", 3}}));
         }},
        {"optional of the wrong type",
         R"({"limit":"x"})",
         {"limit: expected integer, got string"},
         [](const Order& o) { EXPECT_FALSE(o.limit.has_value()); }},
        {"optional present", R"({"limit":0})", {}, [](const Order& o) { EXPECT_EQ(o.limit, 0); }},
        {"optional record fills in over its initial value",
         R"({"reward":{"id":6}})",
         {},
         [](const Order& o) {
             // Reading goes into the existing value {5, 50}: the id becomes 6, and the amount
             // keeps its 50 because the text doesn't mention it.
             EXPECT_EQ(o.reward, (Amount{6, 50}));
         }},
        {"null empties an optional",
         R"({"reward":null})",
         {},
         [](const Order& o) { EXPECT_FALSE(o.reward.has_value()); }},
        {"string for enum",
         R"({"colour":"red"})",
         {"colour: expected integer, got string"},
         [](const Order& o) { EXPECT_EQ(o.colour, Colour::Green); }},
        {"undeclared enum value is kept",
         R"({"colour":42})",
         {},
         [](const Order& o) { EXPECT_EQ(static_cast<int>(o.colour), 42); }},
        {"enum beyond its underlying type",
         R"({"colour":300})",
         {"colour: expected integer in 0..255, got 300"},
         [](const Order& o) { EXPECT_EQ(o.colour, Colour::Green); }},
        {"float out of range",
         R"({"weight":1e300})",
         {"weight: expected number in float range, got 1e+300"},
         [](const Order& o) { EXPECT_EQ(o.weight, 1.5f); }},
        {"integer for float", R"({"weight":2})", {}, [](const Order& o) { EXPECT_EQ(o.weight, 2.0f); }},
        {"vector missing an axis", R"({"at":{"y":4}})", {}, [](const Order& o) { EXPECT_EQ(o.at, Vector2(1, 4)); }},
        {"array for vector",
         R"({"at":[3,4]})",
         {"at: expected object, got array"},
         [](const Order& o) { EXPECT_EQ(o.at, Vector2(1, 1)); }},
        {"several problems in document order",
         R"({"count":"a","gift":"b","note":"kept","at":{"x":"c"}})",
         {"count: expected integer, got string", "gift: expected boolean, got string",
          "at.x: expected number, got string"},
         [](const Order& o) {
             EXPECT_EQ(o.note, "kept");
             EXPECT_EQ(o.count, 7);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto read = Json::FromJson<Order>(c.text);
        // These reads use the tolerant default, so the result is ok even where errors are listed.
        EXPECT_TRUE(read.ok());
        EXPECT_EQ(read.errors, c.errors);
        c.check(read.value);
    }
}

TEST_F(JsonRecordTest, MalformedTextFailsInEveryMode) {
    // A number too big for a double, a byte that isn't UTF-8 and nesting one level too deep count
    // as malformed text, not as problems of a single field.
    const std::vector<std::string> texts = {
        "",
        "{",
        R"({"count":})",
        R"({"count":1} trailing)",
        "[1,]",
        "{'count':1}",
        R"({"count":1e400})",
        "{\"note\":\"\xFF\"}",
        std::string(Json::kMaxDepth + 1, '[') + std::string(Json::kMaxDepth + 1, ']'),
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text.substr(0, 40));
        for (JsonMode mode : {JsonMode::Tolerant, JsonMode::Strict}) {
            auto read = Json::FromJson<Order>(text, mode);
            EXPECT_FALSE(read.ok());
            // Must stop the test if it fails, since the next line reads the first error.
            ASSERT_EQ(read.errors.size(), 1u);
            EXPECT_EQ(read.errors[0].rfind("malformed JSON: ", 0), 0u) << read.errors[0];
            EXPECT_EQ(read.value, Order{});
        }
    }
    // Nine texts in two modes give 18 error lines: malformed text is logged as an error even in
    // tolerant mode.
    EXPECT_EQ(CountLines(engine::LogLevel::Error), static_cast<int>(texts.size() * 2));

    // Brackets inside strings do not count towards the nesting limit.
    std::string quoted = R"({"note":")" + std::string(Json::kMaxDepth + 1, '[') + R"("})";
    EXPECT_TRUE(Json::FromJson<Order>(quoted, JsonMode::Strict).ok());
    // Exactly the maximum depth still parses; one level more is refused above.
    EXPECT_TRUE(Json::Parse(std::string(Json::kMaxDepth, '[') + std::string(Json::kMaxDepth, ']')).ok());
}

TEST_F(JsonRecordTest, StrictModeFailsOnAnyProblemWhereTolerantModeHandsTheRecordOver) {
    const std::string text = R"({"count":"bad","note":"hi","unknown":1})";
    auto tolerant = Json::FromJson<Order>(text, JsonMode::Tolerant);
    EXPECT_TRUE(tolerant.ok());
    EXPECT_EQ(tolerant.value.note, "hi");
    // The unknown key isn't listed, so it is no problem in either mode.
    EXPECT_EQ(tolerant.errors, std::vector<std::string>{"count: expected integer, got string"});
    // The same problem is logged as a warning when tolerated and as an error when it makes the
    // read fail.
    EXPECT_EQ(CountLines(engine::LogLevel::Warning), 1);
    EXPECT_EQ(CountLines(engine::LogLevel::Error), 0);

    auto strict = Json::FromJson<Order>(text, JsonMode::Strict);
    EXPECT_FALSE(strict.ok());
    EXPECT_EQ(strict.errors, tolerant.errors);
    EXPECT_EQ(CountLines(engine::LogLevel::Error), 1);
    // The log line adds the record's type name before the path and the message.
    EXPECT_EQ(_lines.back().second, "Json: reading Order: count: expected integer, got string");

    EXPECT_TRUE(Json::FromJson<Order>(R"({"note":"hi","unknown":1})", JsonMode::Strict).ok());

    // The top level must be an object in both modes; null there is not "absent".
    struct Case {
        const char* text;
        const char* error;
    };
    const std::vector<Case> shapes = {{"[1,2]", "(root): expected object, got array"},
                                      {"null", "(root): expected object, got null"},
                                      {"7", "(root): expected object, got integer"}};
    for (const auto& c : shapes) {
        for (JsonMode mode : {JsonMode::Tolerant, JsonMode::Strict}) {
            auto read = Json::FromJson<Order>(c.text, mode);
            EXPECT_FALSE(read.ok()) << c.text;
            EXPECT_EQ(read.errors, std::vector<std::string>{c.error});
        }
    }
}

TEST_F(JsonRecordTest, DerivedRecordsWriteBaseFieldsFirst) {
    TimedLoginAns ans;
    ans.code = 200;
    ans.message = "ok";
    ans.data.token = "t0k";
    ans.serverTime = 1700000000123;
    const std::string expected = R"({"code":200,"message":"ok","data":{"token":"t0k"},"serverTime":1700000000123})";
    EXPECT_EQ(Json::ToJson(ans), expected);
    // The static type decides which fields are written, so through the base reference the server
    // time is left out.
    EXPECT_EQ(Json::ToJson(static_cast<const LoginAns&>(ans)), R"({"code":200,"message":"ok","data":{"token":"t0k"}})");

    auto read = Json::FromJson<TimedLoginAns>(expected, JsonMode::Strict);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value.code, 200);
    EXPECT_EQ(read.value.message, "ok");
    EXPECT_EQ(read.value.data.token, "t0k");
    EXPECT_EQ(read.value.serverTime, 1700000000123);

    // The base field and the field of the nested record are both reported, the latter with its
    // full path.
    auto bad = Json::FromJson<LoginAns>(R"({"code":"x","message":"m","data":{"token":5}})");
    EXPECT_EQ(bad.errors, (std::vector<std::string>{"code: expected integer, got string",
                                                    "data.token: expected string, got integer"}));
    EXPECT_EQ(bad.value.message, "m");

    Detached detached;
    // The inherited field is set on purpose, to show that it doesn't get into the text.
    detached.code = 1;
    detached.own = 2;
    EXPECT_EQ(Json::ToJson(detached), R"({"own":2})");
}

TEST_F(JsonRecordTest, FieldTypesAddedThroughTheHookTakePartInPathsAndNulls) {
    Paint paint{{0xff8800ffu}, {{0x00000000u}, {0x12abcdefu}}};
    const std::string expected = R"({"tint":"#ff8800ff","layers":["#00000000","#12abcdef"]})";
    EXPECT_EQ(Json::ToJson(paint), expected);
    auto read = Json::FromJson<Paint>(expected, JsonMode::Strict);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value, paint);

    // The null tint gives no error although the hook would refuse it as not being a string, so
    // nulls are dealt with before the hook is called.
    auto bad = Json::FromJson<Paint>(R"({"tint":null,"layers":["#zz",7,"#00000001"]})");
    EXPECT_EQ(bad.errors, (std::vector<std::string>{"layers[0]: expected a colour like #rrggbbaa",
                                                    "layers[1]: expected a colour like #rrggbbaa"}));
    // Each refused element keeps its place with the default 0, and the third is still read, as 1.
    EXPECT_EQ(bad.value.layers, (std::vector<Tint>{{0}, {0}, {1}}));
}

TEST_F(JsonRecordTest, TopLevelArraysOfRecords) {
    std::vector<Amount> amounts{{1, 2}, {3, 4}};
    EXPECT_EQ(Json::ToJson(amounts), R"([{"id":1,"amount":2},{"id":3,"amount":4}])");
    auto read = Json::FromJson<std::vector<Amount>>(R"([{"id":1,"amount":2},{"amount":"x"}])");
    EXPECT_TRUE(read.ok());
    // There is no field name at the top level, so the path starts with the index.
    EXPECT_EQ(read.errors, std::vector<std::string>{"[1].amount: expected integer, got string"});
    EXPECT_EQ(read.value, (std::vector<Amount>{{1, 2}, {0, 0}}));
}

TEST_F(JsonRecordTest, AHookThatThrowsDoesNotEscape) {
    std::string text;
    EXPECT_NO_THROW(text = Json::ToJson(Grumpy{}));
    // A failed write still gives valid JSON.
    EXPECT_EQ(text, "null");
    engine::JsonResult<Grumpy> read;
    EXPECT_NO_THROW(read = Json::FromJson<Grumpy>("{}"));
    // An exception from a hook fails the read even in tolerant mode, unlike a problem the hook
    // reports itself.
    EXPECT_FALSE(read.ok());
    EXPECT_EQ(read.errors, std::vector<std::string>{"(root): unexpected failure: grumpy read"});
    // One error for the write and one for the read.
    EXPECT_EQ(CountLines(engine::LogLevel::Error), 2);
}

} // namespace
