#include "teacher/quiz/QuizzSheets.h"

#include "core/widgets/Overlay.h"

#include <QPointer>
#include <QQmlEngine>

QuizzSheets &QuizzSheets::instance()
{
    static auto *one = new QuizzSheets;
    return *one;
}

QuizzSheets *QuizzSheets::create(QQmlEngine *, QJSEngine *)
{
    QuizzSheets *one = &instance();
    QQmlEngine::setObjectOwnership(one, QQmlEngine::CppOwnership);
    return one;
}

int QuizzSheets::openInsertMath(MathField *math, QObject *equation, const QString &property,
                                std::function<void()> closed)
{
    const QVariantMap properties{{QStringLiteral("mathController"), QVariant::fromValue<QObject *>(math)},
                                 {QStringLiteral("equationController"), QVariant::fromValue(equation)},
                                 {QStringLiteral("equationProperty"), property}};
    DialogRequest request{
        QStringLiteral("WindowsDialog"),
        {{QStringLiteral("childSource"), QuizzPages::kInsertMath}, {QStringLiteral("childProperties"), properties}},
        false,
        {},
        {}};
    if (closed)
        request.onClosed = [closed = std::move(closed)](int) { closed(); };
    return Overlay::instance().openDialog(std::move(request));
}

int QuizzSheets::insertMath(MathField *math, QObject *equation, const QString &property)
{
    auto id = std::make_shared<int>(0);
    QPointer<QuizzSheets> self(this);
    *id = openInsertMath(math, equation, property, [self, id] {
        if (self)
            Q_EMIT self->insertMathClosed(*id);
    });
    return *id;
}
