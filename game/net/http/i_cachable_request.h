#pragma once

namespace tapline {

// A request whose answer can be kept: while one is kept, the cached form of `SendRequest` answers from it
// and sends nothing.
template <class T>
class ICachableRequest {
 public:
  virtual ~ICachableRequest() = default;
  virtual bool HasCache() const = 0;
  virtual void SaveCache(const T& response) = 0;
  virtual T LoadCache() const = 0;
};

}  // namespace tapline
