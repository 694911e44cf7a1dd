/*
 * Adds to an existing database each index in kAddedIndexes that its catalogue lacks. Each one is
 * built from that index's own CREATE INDEX statement in the bundled schema, rewritten with IF NOT
 * EXISTS and rendered for the connection's engine.
 */
#include "core/db/schema_upgrade.h"

#include "core/db/database.h"
#include "core/db/db_error.h"
#include "core/db/dialect.h"

#include <QFile>

namespace jux {

namespace {

// Indexes added to the schema after databases had been made with it.
const QStringList kAddedIndexes{
    QStringLiteral("ix_q_kasa_detay_hesadi_tarih"),
    QStringLiteral("ix_q_kasa_detay_hesadi_odemetipi"),
    QStringLiteral("ix_q_kasa_detay_tarih_odemetipi"),
    QStringLiteral("ix_q_kasa_detay_masraf"),
    QStringLiteral("ix_q_customer_details_kasa"),
    QStringLiteral("ix_q_items_mov_ikram"),
    QStringLiteral("ix_q_adisyon_ind"),
};

// The schema's statement that creates `name`, made idempotent.
QString createIfMissing(const QString &schema, const QString &name, Engine engine)
{
    static const QString create = QStringLiteral("CREATE INDEX ");
    // The trailing space keeps a name from matching a longer one that begins with it, so
    // ix_q_adisyon_ind does not match a statement for ix_q_adisyon_indx.
    const QString head = create + name + u' ';
    for (const QString &statement : Dialect::statements(schema)) {
        const QString trimmed = statement.trimmed();
        if (trimmed.startsWith(head, Qt::CaseInsensitive))
            return Dialect::render(QStringLiteral("CREATE INDEX IF NOT EXISTS ") + trimmed.mid(create.size()), engine);
    }
    throw DbError(QStringLiteral("the schema has no index %1").arg(name));
}

} // namespace

void bringSchemaUpToDate(Database &db)
{
    const QStringList present = Dialect::indexNames(db);
    QString schema;
    for (const QString &name : kAddedIndexes) {
        // The catalogue's names are matched against the lower-cased form of each listed name.
        if (present.contains(name.toLower()))
            continue;
        // The schema is read only when the first missing index is met, and is then kept for the
        // rest, so an up-to-date database never opens the resource.
        if (schema.isEmpty()) {
            QFile file(QStringLiteral(":/db/schema.sql"));
            if (!file.open(QIODevice::ReadOnly))
                throw DbError(QStringLiteral("cannot read the schema"));
            schema = QString::fromUtf8(file.readAll());
        }
        db.execute(createIfMissing(schema, name, db.engine()));
    }
}

} // namespace jux
