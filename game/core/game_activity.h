#pragma once

#include <memory>
#include <string>

namespace tapline {

// Marks what an activity hands to the achievement filters; filters tell the kinds apart by class.
class IActivityPayload {
 public:
  virtual ~IActivityPayload() = default;
};

// A message on the activity bus.
class IGameActivity {
 public:
  virtual ~IGameActivity() = default;
  virtual const std::string& Id() const = 0;
  // A new payload on every call, over the references the message carries.
  virtual std::shared_ptr<IActivityPayload> CreatePayload() const = 0;
  // The bus removes the message in a pass where no registered handler declares it.
  virtual bool DropWhenUnhandled() const = 0;
};

// The base of every message: a fresh GUID text as its identity, so two messages never compare equal even
// when they carry the same record.
class GameActivity : public IGameActivity {
 public:
  GameActivity();
  const std::string& Id() const final { return id_; }
  bool DropWhenUnhandled() const override { return false; }

 private:
  std::string id_;
};

}  // namespace tapline
