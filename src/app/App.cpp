#include "app/App.h"

namespace zelvaro {

App::App()
{
    setWindowTitle(QStringLiteral("Zelvaro"));
    showMaximized();
}

} // namespace zelvaro
