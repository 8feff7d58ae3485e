#pragma once

#include <QMainWindow>

namespace zelvaro {

class App : public QMainWindow
{
    Q_OBJECT
public:
    App();
};

} // namespace zelvaro
