#ifndef CSYNCQUIETSCOPE_H
#define CSYNCQUIETSCOPE_H

class CDbConnection;

// The store's own clean-ups (past events, room for a new one) delete on the
// device only: what the server holds stays there.
class CSyncQuietScope
{
public:
    explicit CSyncQuietScope(CDbConnection &db);
    ~CSyncQuietScope();
    CSyncQuietScope(const CSyncQuietScope &) = delete;
    CSyncQuietScope &operator=(const CSyncQuietScope &) = delete;

private:
    CDbConnection &m_db;
    bool m_on = false;
    bool m_ownsTransaction = false;
};

#endif
