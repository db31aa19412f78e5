#pragma once

#include <QString>
#include <functional>
#include <stdexcept>

class QWidget;

namespace zd {

// Makes a new window of one class, owned by the given window.
using FormFactory = std::function<QWidget*(QWidget* owner)>;

// The window classes the main window can open by name (ShowModule, ShowModuleModal).
// Each step that builds windows registers its classes; a name registered again
// replaces the earlier factory.
void RegisterFormClass(const QString& className, FormFactory factory);

template <class T>
void RegisterFormClass(const QString& className)
{
    RegisterFormClass(className, [](QWidget* owner) -> QWidget* { return new T(owner); });
}

bool IsFormClassRegistered(const QString& className);

// A class name no window class is registered under.
class EFormClassNotFound : public std::runtime_error {
public:
    explicit EFormClassNotFound(const QString& className);
};

// A new window of the class; throws EFormClassNotFound for an unknown name.
QWidget* CreateFormOfClass(const QString& className, QWidget* owner);

}  // namespace zd
