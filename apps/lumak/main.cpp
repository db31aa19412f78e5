/*
 * Starts the Lumak program: the core, stock, sales and output menu commands are registered before
 * CLumakApp is built, and the result of InitInstance becomes the exit code.
 */
#include "handheld/core/lumakapp.h"
#include "handheld/core/menucommands.h"
#include "handheld/output/outputmenu.h"
#include "handheld/sales/salesmenucommands.h"
#include "handheld/stock/stockmenucommands.h"
#include "platform/text/localzone.h"

#include <QApplication>

int main(int argc, char** argv)
{
    zd::CacheLocalZone();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumak"));
    zd::RegisterCoreMenuCommands();
    zd::RegisterStockMenuCommands();
    zd::RegisterSalesMenuCommands();
    zd::RegisterOutputMenuCommands();
    zd::CLumakApp lumak;
    return lumak.InitInstance();
}
