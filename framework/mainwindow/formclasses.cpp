/*
 * Keeps a program-wide map from class name to factory; registration fills it and CreateFormOfClass
 * looks the name up and calls the factory with the owner.
 */
#include "framework/mainwindow/formclasses.h"

#include <QHash>

namespace zd {

namespace {

QHash<QString, FormFactory>& Registry()
{
    // Built on first use, so a class can be registered even while other files' static objects are
    // initialised.
    static QHash<QString, FormFactory> registry;
    return registry;
}

}  // namespace

void RegisterFormClass(const QString& className, FormFactory factory)
{
    Registry().insert(className, std::move(factory));
}

bool IsFormClassRegistered(const QString& className)
{
    return Registry().contains(className);
}

EFormClassNotFound::EFormClassNotFound(const QString& className)
    : std::runtime_error(QStringLiteral("Tanımsız pencere sınıfı: %1").arg(className).toStdString())
{
}

QWidget* CreateFormOfClass(const QString& className, QWidget* owner)
{
    const auto found = Registry().constFind(className);
    if (found == Registry().constEnd())
        throw EFormClassNotFound(className);
    return (*found)(owner);
}

}  // namespace zd
