#pragma once

#include "framework/forms/editorparts.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/fieldtype.h"

#include <functional>
#include <utility>

namespace zd {

// Detaches the lines' events for its lifetime and puts them back, also on a failure.
class DetachedLineEvents {
public:
    explicit DetachedLineEvents(TDataSet& lines)
        : m_lines(lines),
          m_afterScroll(std::exchange(lines.AfterScroll, nullptr)),
          m_afterPost(std::exchange(lines.AfterPost, nullptr)),
          m_beforeInsert(std::exchange(lines.BeforeInsert, nullptr)),
          m_beforePost(std::exchange(lines.BeforePost, nullptr)),
          m_dataChange(std::exchange(lines.OnDataChange, nullptr))
    {
    }
    ~DetachedLineEvents()
    {
        m_lines.AfterScroll = m_afterScroll;
        m_lines.AfterPost = m_afterPost;
        m_lines.BeforeInsert = m_beforeInsert;
        m_lines.BeforePost = m_beforePost;
        m_lines.OnDataChange = m_dataChange;
    }
    DetachedLineEvents(const DetachedLineEvents&) = delete;
    DetachedLineEvents& operator=(const DetachedLineEvents&) = delete;

private:
    TDataSet& m_lines;
    std::function<void(TDataSet&)> m_afterScroll;
    std::function<void(TDataSet&)> m_afterPost;
    std::function<bool(TDataSet&)> m_beforeInsert;
    std::function<void(TDataSet&)> m_beforePost;
    std::function<void(TDataSet&, TField*)> m_dataChange;
};

// One event of a dataset left empty for the scope's lifetime, put back also on a failure.
template <typename Handler>
class DetachedEvent {
public:
    explicit DetachedEvent(Handler& slot) : m_slot(slot), m_saved(std::exchange(slot, nullptr)) {}
    ~DetachedEvent() { m_slot = m_saved; }
    DetachedEvent(const DetachedEvent&) = delete;
    DetachedEvent& operator=(const DetachedEvent&) = delete;

private:
    Handler& m_slot;
    Handler m_saved;
};

}  // namespace zd
