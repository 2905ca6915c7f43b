#ifndef MEMBERORDER_H
#define MEMBERORDER_H

// Interface checks against a class's meta-object: the members a page relies
// on stand first among the class's own members of their kind, in their
// order; members added after them pass.

#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>
#include <QStringList>
#include <QtTest>

enum class MemberKind { Property, Signal, Slot, Invokable };

// The class's own members of one kind (not its bases'), in meta-object
// order: property names, method signatures.
inline QStringList ownMembers(const QMetaObject &mo, MemberKind kind)
{
    QStringList names;
    if (kind == MemberKind::Property) {
        for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i)
            names << QString::fromLatin1(mo.property(i).name());
        return names;
    }
    const QMetaMethod::MethodType type = kind == MemberKind::Signal ? QMetaMethod::Signal
        : kind == MemberKind::Slot                                  ? QMetaMethod::Slot
                                                                    : QMetaMethod::Method;
    for (int i = mo.methodOffset(); i < mo.methodCount(); ++i) {
        const QMetaMethod m = mo.method(i);
        if (m.methodType() == type)
            names << QString::fromLatin1(m.methodSignature());
    }
    return names;
}

// The first listed.size() own members of the kind, for comparing with listed.
inline QStringList leadingMembers(const QMetaObject &mo, MemberKind kind, const QStringList &listed)
{
    return ownMembers(mo, kind).mid(0, listed.size());
}

// Fails the test unless listed are the first own members of the kind, in order.
#define COMPARE_LEADING_MEMBERS(metaObject, kind, ...)                                                          \
    do {                                                                                                       \
        const QStringList listed_ = QStringList(__VA_ARGS__);                                                  \
        QCOMPARE(leadingMembers((metaObject), (kind), listed_), listed_);                                      \
    } while (false)

#endif
