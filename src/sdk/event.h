#pragma once

#include "sdk/plain_types.h"

#if __STDC_HOSTED__
#include "sdk/bytes.h"
#endif

namespace orvandel {

namespace detail {

template <class Number>
inline constexpr bool kIsInteger = false;
template <>
inline constexpr bool kIsInteger<bool> = true;
template <>
inline constexpr bool kIsInteger<char> = true;
template <>
inline constexpr bool kIsInteger<signed char> = true;
template <>
inline constexpr bool kIsInteger<unsigned char> = true;
template <>
inline constexpr bool kIsInteger<short> = true;
template <>
inline constexpr bool kIsInteger<unsigned short> = true;
template <>
inline constexpr bool kIsInteger<int> = true;
template <>
inline constexpr bool kIsInteger<unsigned> = true;
template <>
inline constexpr bool kIsInteger<long> = true;
template <>
inline constexpr bool kIsInteger<unsigned long> = true;
template <>
inline constexpr bool kIsInteger<char8_t> = true;
template <>
inline constexpr bool kIsInteger<char16_t> = true;
template <>
inline constexpr bool kIsInteger<char32_t> = true;
template <>
inline constexpr bool kIsInteger<wchar_t> = true;

/// A number that fits a parameter: an integer or an enumeration of 32 bits or fewer.
template <class Number>
concept SmallNumber = (kIsInteger<Number> || __is_enum(Number)) && sizeof(Number) <= sizeof(int32_t);

}  // namespace detail

/// What an event is about. In an event map, a 0 matches any type or any subtype.
struct EventId {
    int32_t type = 0;
    int32_t subtype = 0;

    constexpr bool operator==(const EventId&) const = default;
    constexpr bool Matches(EventId event) const {
        return (type == 0 || type == event.type) && (subtype == 0 || subtype == event.subtype);
    }
};

/// A parameter of an event: a 32-bit number or a pointer. A pointer must be read as the very type that it was sent as.
class EventParam {
public:
    constexpr EventParam() = default;
    constexpr EventParam(decltype(nullptr)) {}
    template <detail::SmallNumber Number>
    constexpr EventParam(Number number) : bits_(static_cast<int32_t>(number)) {}
    template <class Object>
    EventParam(Object* pointer) : bits_(reinterpret_cast<intptr_t>(pointer)) {}

    constexpr int32_t Int() const { return static_cast<int32_t>(bits_); }
    constexpr uint32_t Uint() const { return static_cast<uint32_t>(bits_); }
    template <class Object>
    Object* As() const {
        return reinterpret_cast<Object*>(bits_);  // NOLINT(performance-no-int-to-ptr)
    }

    constexpr bool operator==(const EventParam&) const = default;

private:
    intptr_t bits_ = 0;
};

/// The record that the client passes to a listener. It, and all that it points at, is valid only during the call.
struct HostEvent {
    /// How many bytes lie behind the pointer of a server message, or of another event sent with a size.
    uint32_t body_size = 0;
    uint32_t client_data[4] = {};
    EventId id;
    EventParam p1, p2, p3, p4, p5;

#if __STDC_HOSTED__
    /// The body of a server message.
    ByteView Body() const { return BodyAt(p2); }
    ByteView BodyAt(EventParam pointer) const { return {pointer.As<const uint8_t>(), body_size}; }
#endif
};
static_assert(offsetof(HostEvent, id) == 20);
static_assert(sizeof(void*) != 4 || (offsetof(HostEvent, p1) == 28 && offsetof(HostEvent, p4) == 40));

/// Results of event handlers and of UI hooks. The last two end the delivery.
inline constexpr int kPassOn = 0;
inline constexpr int kHandled = 1;
inline constexpr int kConsumed = 2;

constexpr bool EndsDelivery(int result) {
    return result == kHandled || result == kConsumed;
}

}  // namespace orvandel
