// The base of the engine's assignable objects (fonts, caret shapes, colour pairs): an
// object copies another through Assign, and refuses a source of a kind it does not know.
#pragma once

#include <stdexcept>
#include <string>

namespace zyn {

// Raised when an object is assigned from a source of a kind it cannot take.
class EConvertError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class TZynPersistent {
public:
  virtual ~TZynPersistent() = default;
  virtual const char* ClassName() const = 0;

  // Objects override this for the sources they can take and call it for the rest.
  virtual void Assign(const TZynPersistent& source) {
    throw EConvertError(std::string("Cannot assign a ") + source.ClassName() + " to a " +
                        ClassName());
  }

protected:
  TZynPersistent() = default;
  TZynPersistent(const TZynPersistent&) = default;
  TZynPersistent& operator=(const TZynPersistent&) = default;
};

}  // namespace zyn
