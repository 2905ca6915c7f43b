#ifndef CMULTILETON_H
#define CMULTILETON_H

// Lazily created process-wide instance of T; not thread-safe by design,
// everything runs on the host's GUI thread.
template <typename T>
class CMultileton
{
public:
    virtual ~CMultileton() {}

    static T *instance()
    {
        if (!m_instance1)
            m_instance1 = new T;
        return m_instance1;
    }

protected:
    static T *m_instance1;
};

template <typename T>
T *CMultileton<T>::m_instance1 = nullptr;

#endif
