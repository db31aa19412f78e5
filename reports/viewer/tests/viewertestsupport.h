#pragma once

#include "framework/data/basedatamod.h"
#include "reports/viewer/viewrapor.h"

namespace zd::test {

// A viewer on a data module of the test's own instead of the main window's.
template <class Viewer>
class ViewerOn : public Viewer {
public:
    explicit ViewerOn(TBaseDataModule& dataModule) : m_dataModule(dataModule) {}
    TBaseDataModule* GetDataMod() override { return &m_dataModule; }

private:
    TBaseDataModule& m_dataModule;
};

}  // namespace zd::test
