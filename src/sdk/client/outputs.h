#pragma once

#include "sdk/plain_types.h"

#if __STDC_HOSTED__
#include <string>
#include <string_view>
#include <vector>
#endif

namespace orvandel {

// What a service of the client fills in for the libraries, in place of the containers of either side's standard
// library.

/// Text that a service of the client appends to, such as the lines of a description. The text need not end with a zero.
class ITextOut {
public:
    virtual void Append(const char* text, size_t size) = 0;

protected:
    ~ITextOut() = default;
};

/// A list that a service of the client appends to, one value at a time.
template <class Value>
class IListOut {
public:
    virtual void Add(Value value) = 0;

protected:
    ~IListOut() = default;
};

#if __STDC_HOSTED__
/// Appends to a vector of the caller's.
template <class Value>
class VectorListOut final : public IListOut<Value> {
public:
    explicit VectorListOut(std::vector<Value>& values) : values_(values) {}
    void Add(Value value) override { values_.push_back(value); }

private:
    std::vector<Value>& values_;
};

/// Appends to a string of the caller's.
class StringTextOut final : public ITextOut {
public:
    explicit StringTextOut(std::string& text) : text_(text) {}
    void Append(const char* text, size_t size) override { text_.append(text, size); }
    void Append(std::string_view text) { Append(text.data(), text.size()); }

private:
    std::string& text_;
};
#endif

}  // namespace orvandel
