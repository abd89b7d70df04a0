#pragma once
// COM-style result codes and the two error kinds the layer throws: ComError for calls that report an
// HRESULT, SystemError for operating-system failures (files, processes).
#include <cstdint>
#include <stdexcept>
#include <string>

namespace plat {

using HResult = int32_t;

constexpr HResult S_OK = 0;
constexpr HResult E_NOTIMPL = static_cast<HResult>(0x80004001u);
constexpr HResult E_FAIL = static_cast<HResult>(0x80004005u);
constexpr HResult E_OUTOFMEMORY = static_cast<HResult>(0x8007000Eu);
constexpr HResult E_INVALIDARG = static_cast<HResult>(0x80070057u);
constexpr HResult E_ACCESSDENIED = static_cast<HResult>(0x80070005u);
constexpr HResult HRESULT_MOD_NOT_FOUND = static_cast<HResult>(0x8007007Eu);
constexpr HResult REGDB_E_CLASSNOTREG = static_cast<HResult>(0x80040154u);

// The system's text for a result code; empty for DirectX codes (facilities 0x876 and 0x878), which
// carry no description of their own.
std::string describe_hresult(HResult hr);

class ComError : public std::runtime_error {
public:
    explicit ComError(HResult hr);
    ComError(HResult hr, const std::string& description);
    HResult hr() const { return hr_; }
    const std::string& description() const { return description_; }

private:
    HResult hr_;
    std::string description_;
};

class SystemError : public std::runtime_error {
public:
    SystemError(const std::string& what, int error_number);
    int error_number() const { return error_number_; }

private:
    int error_number_;
};

}  // namespace plat
