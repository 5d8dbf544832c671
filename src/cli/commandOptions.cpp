/*
 * Keeps the option table and finds the row that a typed word names. named() compares the word with
 * the spellings() of the rows in all(), so a new row is recognised without any other change here.
 */
#include "cli/commandOptions.h"

QStringList CommandOption::spellings() const
{
    QStringList names{QStringLiteral("--") + name};
    // Without this check an option with no short name would also be spelt "-", and named() would
    // take a lone dash for the first such row.
    if (!shortName.isEmpty()) {
        names.append(QStringLiteral("-") + shortName);
    }
    return names;
}

const QList<CommandOption> &CommandOption::all()
{
    // Built on the first call and constant from then on, so the pointers named() hands out stay
    // good while the program runs.
    static const QList<CommandOption> options{
        {QStringLiteral("help"), QStringLiteral("h"), {}, All, {}},
        {QStringLiteral("version"), QStringLiteral("v"), {}, All, {}},
        {QStringLiteral("serial-library"), {}, QStringLiteral("path"), All, QStringLiteral("files")},
        {QStringLiteral("port"), {}, QStringLiteral("name"), Device, QStringLiteral("ports")},
        {QStringLiteral("output"), QStringLiteral("o"), QStringLiteral("file"), Read, QStringLiteral("files")},
        {QStringLiteral("dry-run"), {}, {}, Write, {}},
        {QStringLiteral("yes"), QStringLiteral("y"), {}, Write, {}},
        {QStringLiteral("json"), {}, {}, All, {}},
        {QStringLiteral("timeout"), {}, QStringLiteral("seconds"), All, {}},
        {QStringLiteral("quiet"), QStringLiteral("q"), {}, All, {}},
        {QStringLiteral("verbose"), {}, {}, All, {}},
        {QStringLiteral("tone"), {}, QStringLiteral("n"), Test, QStringLiteral("0 1 2 3 4 5 6 7")},
        {QStringLiteral("duration"), {}, QStringLiteral("ms"), Test, {}},
        {QStringLiteral("volume"), {}, QStringLiteral("n"), Test, {}},
    };
    return options;
}

const CommandOption *CommandOption::named(const QString &word)
{
    // Cuts off an attached value: "--port=x" is looked up as "--port", and a word without an
    // equals sign is compared whole.
    const QString name = word.section(QLatin1Char('='), 0, 0);
    for (const CommandOption &option : all()) {
        if (option.spellings().contains(name)) {
            return &option;
        }
    }
    return nullptr;
}

QStringList CommandOption::commandNames()
{
    return {QStringLiteral("list"), QStringLiteral("read"), QStringLiteral("write"), QStringLiteral("test")};
}
