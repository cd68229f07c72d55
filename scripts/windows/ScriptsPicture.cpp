// Loads the picture from the program's resources.
#include "scripts/windows/ScriptsPicture.h"

namespace zyn {

QPixmap ScriptsPicture() {
  // The resource holds a second image at twice the size, which Qt takes on screens that
  // scale by two.
  return QPixmap(QStringLiteral(":/zyn/scripts/ScriptsPicture.png"));
}

}  // namespace zyn
