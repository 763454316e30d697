#pragma once

#include "core/listmodels/RecordListModel.h"

#include <QList>
#include <algorithm>
#include <optional>

// The paging of lists that end at a total the server sends with their first page
// (`offset` is the page number): page 0 takes the place of the rows and the total,
// a later page follows the rows and keeps the total, and a further page is worth
// asking for only while fewer rows are held than the total. RecordList's own
// paging (a short page is the last) cannot see that end.
class TotalPaging
{
public:
    enum class Taken {
        Page,    // the rows were taken (and, on page 0, the total)
        NoList,  // the reply had no list: nothing changed
        NoTotal, // page 0 without its total: the rows were taken, the old total kept
    };

    int total() const { return m_total; }
    bool hasMore(int held) const { return held < m_total; }
    // The page a further load asks for: the one after the last taken, or page 0
    // again once rows were dropped here, since every later page of the server
    // then starts a row later and a row would never show.
    int nextPage() const { return m_restart ? 0 : m_lastPage + 1; }

    // A reply of `page`: its rows (none when the reply had no list) and its total.
    template <class T>
    Taken take(RecordList<T> &list, int page, std::optional<QList<T>> rows, std::optional<qint64> total)
    {
        if (!rows)
            return Taken::NoList;
        if (page > 0) {
            list.append(*rows);
            m_lastPage = std::max(m_lastPage, page);
            return Taken::Page;
        }
        list.setRecords(std::move(*rows));
        m_lastPage = 0;
        m_restart = false;
        if (!total)
            return Taken::NoTotal;
        m_total = int(*total);
        return Taken::Page;
    }

    // Rows dropped here after the server removed them: the total follows.
    void removed(int rows)
    {
        if (rows <= 0)
            return;
        m_total = std::max(0, m_total - rows);
        m_restart = true;
    }

private:
    int m_total = 0;
    int m_lastPage = -1;
    bool m_restart = false;
};
