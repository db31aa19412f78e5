#include "framework/mainwindow/zdapplication.h"
#include "framework/zdmain/programstart.h"

int main(int argc, char** argv)
{
    zd::TZdApplication application(argc, argv);
    application.SetTitle(QStringLiteral("BRUMELKA"));
    return zd::RunProgram(application);
}
