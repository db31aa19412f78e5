#include "framework/zdmain/main.h"

namespace zd {

TMainForm::TMainForm(QWidget* parent) : TzdMainForm(parent)
{
    setObjectName(QStringLiteral("MainForm"));
}

void TMainForm::FormCreate()
{
    TzdMainForm::FormCreate();
    SetAppName(QStringLiteral("ZANDREL"));
    AppType = appFerunmak;
}

QString TMainForm::GetRegistryRoot()
{
    return QStringLiteral("Software\\Zandrel\\Ferunmak");
}

}  // namespace zd
