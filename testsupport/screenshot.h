#pragma once

#include <QString>

class QWidget;

// Grabs the widget as it is painted (offscreen too) into a PNG named after the test's
// picture, in $ZD_SCREENSHOT_DIR when set, else in the program folder of the test.
// The path written, or an empty text when it could not be written.
QString SaveScreenshot(QWidget& widget, const QString& name);
