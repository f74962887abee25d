/*
 * Translates between the enum tags and the texts or numbers that stand for them. FTag and AQTag
 * are computed from their place in the enum, so reordering those enums changes the codes. The unit
 * modes go through tables of tag and code pairs, which both directions share, so a pair is changed
 * in one place. Whatever matches nothing ends as `none`.
 */
#include "unit_function_tags.h"

#include <array>
#include <utility>

namespace {

// The tag of `codes` (in the enum's order, without none) whose code equals the value.
template<typename Tag, size_t N>
Tag tagOfCode(const std::array<std::pair<Tag, int>, N> &codes, std::optional<double> value, Tag none)
{
    if (!value)
        return none;
    // The comparison is exact, without rounding: 2.5 matches no code and gives `none`.
    for (const auto &[tag, code] : codes) {
        if (*value == code)
            return tag;
    }
    return none;
}

// A tag without a pair, such as `none`, has no code, which leaves it to the caller what to do
// then.
template<typename Tag, size_t N>
std::optional<int> codeOfTag(const std::array<std::pair<Tag, int>, N> &codes, Tag tag)
{
    for (const auto &[candidate, code] : codes) {
        if (candidate == tag)
            return code;
    }
    return std::nullopt;
}

using S82 = FunctionTypeS82;
// The codes do not follow the enum order: `off` comes last but has code 0, so a cast cannot
// replace the table.
constexpr std::array<std::pair<S82, int>, 7> s82Codes{{{S82::automatic, 1}, {S82::speed1, 2}, {S82::speed2, 3},
                                                       {S82::speed3, 4}, {S82::speed4, 5}, {S82::speed5, 6},
                                                       {S82::off, 0}}};
using S83 = FunctionTypeS83;
// The size must equal the number of pairs. A spare place would be filled with {pause, 0}, and the
// value 0 would then read as pause instead of `none`.
constexpr std::array<std::pair<S83, int>, 4> s83Codes{
    {{S83::pause, 3}, {S83::comfort, 1}, {S83::heat, 2}, {S83::maxSpeed, 4}}};
using Mode = RemoteModeMainRoomMode;
constexpr std::array<std::pair<Mode, int>, 10> modeCodes{{{Mode::automatic, 2}, {Mode::pause, 1}, {Mode::speed1, 3},
                                                          {Mode::speed2, 4}, {Mode::speed3, 5}, {Mode::speed4, 6},
                                                          {Mode::speed5, 7}, {Mode::service, 8}, {Mode::repeat, 9},
                                                          {Mode::off, 0}}};

} // namespace

namespace FTags {

FTag fromString(const std::optional<QString> &text)
{
    // The place of a text is the enum value: "2" gives FTag(2), which is boost. Only the exact
    // text counts, so "02" gives `none`.
    static const QString texts[] = {"0", "1", "2", "3", "4", "5"};
    for (int i = 0; text && i < 6; ++i) {
        if (*text == texts[i])
            return FTag(i);
    }
    return FTag::none;
}

int code(FTag tag)
{
    return tag == FTag::none ? -1 : int(tag);
}

} // namespace FTags

namespace AQTags {

AQTag fromString(const std::optional<QString> &text)
{
    static const QString texts[] = {"400", "600", "800", "1000", "1200"};
    for (int i = 0; text && i < 5; ++i) {
        if (*text == texts[i])
            return AQTag(i);
    }
    return AQTag::none;
}

int code(AQTag tag)
{
    // Counts down from the enum place: ppm400 is 0 and gives 4, ppm800 is 2 and gives 2.
    return tag == AQTag::none ? -1 : 4 - int(tag);
}

} // namespace AQTags

namespace UnitModes {

std::optional<int> code(FunctionTypeS82 tag)
{
    return codeOfTag(s82Codes, tag);
}

int code(FunctionTypeS83 tag)
{
    // No pair in the table has code 0, so the 0 given for `none` cannot be mistaken for another
    // function.
    return codeOfTag(s83Codes, tag).value_or(0);
}

std::optional<int> code(RemoteModeMainRoomMode mode)
{
    return codeOfTag(modeCodes, mode);
}

FunctionTypeS82 s82FromDouble(std::optional<double> value)
{
    return tagOfCode(s82Codes, value, S82::none);
}

FunctionTypeS83 s83FromDouble(std::optional<double> value)
{
    return tagOfCode(s83Codes, value, S83::none);
}

RemoteModeMainRoomMode mainRoomModeFromDouble(std::optional<double> value)
{
    return tagOfCode(modeCodes, value, Mode::none);
}

} // namespace UnitModes
