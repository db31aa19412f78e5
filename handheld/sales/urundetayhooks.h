#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace zd {

// What the line dialog hands on to a part built later; its button stays disabled while the
// hook is empty.
struct CUrunDetayHooks {
    // The product depot distribution dialog for the stock code, modally.
    std::function<void(QWidget* parent, const QString& stokKodu, int faturaTipi)> runDepoDagitimi;
};

CUrunDetayHooks& UrunDetayHooks();

} // namespace zd
