// Loading the cart and what follows from it: the attendance choices of the
// cart courses and the free-shipping progress.
#include "student/cart/CartController.h"

#include "core/values/Constans.h"
#include "core/services/NetworkService.h"
#include "core/services/ReadFailure.h"
#include "core/services/ServiceLocator.h"
#include "core/state/Detached.h"
#include "models/UserModels.h"

#include <QLoggingCategory>
#include <QUrlQuery>

Q_LOGGING_CATEGORY(lcCartLoad, "pexa.cart.load")

QCoro::Task<> CartController::getCart(std::optional<bool> fromcart)
{
    // An absent value doesn't equal false, so only a caller that passes false outright raises the
    // loading flag.
    if (fromcart == false)
        setCartLoading(true);
    // Each load takes the next number, and only the latest may write. If load 1 is still waiting
    // when load 2 starts, the counter is 2, and the reply to load 1 finds 1 against 2 and is
    // dropped.
    const quint64 load = ++m_cartLoads;
    // rebuildAttendances only appends, so without this each reload would add the same lists again.
    m_attendancesCourses.clear();

    QUrlQuery query;
    if (const auto cityId = deliveryCityId())
        query.addQueryItem(QStringLiteral("city_id"), QString::number(*cityId));
    if (constans().token().isEmpty())
        query.addQueryItem(QStringLiteral("second_category_id"), QString::number(constans().unvData.id.value_or(0)));
    QString path = QStringLiteral("carts");
    if (!query.isEmpty())
        path += QLatin1Char('?') + query.toString(QUrl::FullyEncoded);

    // Tells apart the two ways of having no reply: a failed request leaves its exception here, a
    // session status leaves it empty.
    std::exception_ptr caught;
    auto request =
        reported(locator().get<NetworkService>().getwithTokenReply(path), lcCartLoad, "cart load", Report::Log, caught);
    const std::optional<ApiReply> reply = co_await std::move(request);
    if (load != m_cartLoads) {
        qCDebug(lcCartLoad) << "a newer cart load is under way; this reply is dropped";
        co_return;
    }
    // No reply and no failure: a session status, which its own handler tells.
    QString failure = caught ? readfailure::ofException(caught) : QString();
    if (reply) {
        // An unreadable cart keeps the one held, and its attendance choices.
        bool rebuild = true;
        // A refusal keeps the held cart but still rebuilds, since the attendance lists were
        // emptied before the request.
        if (!reply->succeeded()) {
            failure = readfailure::ofReply(*reply);
        } else {
            auto read = reply->record<CartModel>();
            if (!read.ok()) {
                qCWarning(lcCartLoad) << "cart load failed: carts:" << read.error;
                failure = readfailure::unreadable();
                rebuild = false;
            } else {
                setCart(std::move(*read.value));
                // The three totals are taken over together or not at all, so the shipping block
                // never mixes new ones with old ones.
                if (!m_cart.notesStoreTotal || !m_cart.shippingFee || !m_cart.freeShippingAmount) {
                    qCWarning(lcCartLoad) << "carts: a total of the printed notes is missing";
                    rebuild = false;
                } else {
                    setNotesStoreTotal(*m_cart.notesStoreTotal);
                    setShippingFee(*m_cart.shippingFee);
                    setFreeShippingAmount(*m_cart.freeShippingAmount);
                }
            }
        }
        if (rebuild)
            rebuildAttendances();
    }
    // After a good load the text is empty, which clears the failure of an earlier one.
    setCartFailure(failure);
    Q_EMIT attendancesCoursesChanged();
    Q_EMIT changed();
}

// Courses with fewer than two options offer no choice and are skipped. The lists are packed, but
// the selection is keyed by the place in the cart: for courses with 1, 3 and 2 options there are
// two lists, while the keys are 1 and 2.
void CartController::rebuildAttendances()
{
    for (int i = 0; i < m_cart.courses.size(); ++i) {
        const QList<Service> &options = m_cart.courses[i].attendances;
        if (options.size() <= 1)
            continue;
        m_attendancesCourses.append(options);
        m_selectedAttendance[i] = -1;
        Q_EMIT selectedAttendanceChanged();
        setDefaultValus(options, i);
    }
}

// Marks the option the server reports as in the cart. With flags 0, 1, 0 the selection becomes 1;
// with no flag set it stays at the -1 given by the caller, and with several the last one wins.
void CartController::setDefaultValus(const QList<Service> &options, int position)
{
    for (int j = 0; j < options.size(); ++j) {
        if (options[j].inCart.value_or(0) == 1)
            m_selectedAttendance[position] = j;
        Q_EMIT selectedAttendanceChanged();
    }
}

void CartController::refreshSelectedAttendance() { Q_EMIT selectedAttendanceChanged(); }

int CartController::selectedAttendanceAt(int position) const { return m_selectedAttendance.value(position, -1); }

void CartController::setSelectedAttendanceAt(int position, int index)
{
    m_selectedAttendance[position] = index;
    Q_EMIT selectedAttendanceChanged();
}

double CartController::calculator() const
{
    const auto notes = Money::parse(notesStoreTotal());
    const auto free = Money::parse(freeShippingAmount());
    if (!notes || !free) {
        qCWarning(lcCartLoad) << "free-shipping progress: a total is not a number";
        return 0;
    }
    // Compared before dividing, so a threshold of 0 counts as reached and never becomes a divisor.
    if (*notes >= *free)
        return 1;
    if (free->fils() <= 0)
        return 0;
    return double(notes->fils()) / double(free->fils());
}

void CartController::loadCart(bool fromcart) { detach(getCart(fromcart), lcCartLoad, "cart load", Report::Log); }
