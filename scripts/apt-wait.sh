# Sourced by setup.sh and cross.sh: apt_get ARGS... runs apt-get (with sudo
# when not root) and, when another program holds the package manager's
# lock (an unattended upgrade, a second set-up), waits for it instead of
# stopping at once, and says so.
apt_lock_timeout=${REMINDER_APT_LOCK_TIMEOUT:-600}

apt_get() {
    local sudo=
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    if lslocks -n -u -o PATH 2>/dev/null | grep -q -e '^/var/lib/dpkg/lock' -e '^/var/lib/apt/lists/lock'; then
        echo "setup: another program holds the package manager's lock; waiting for it (at most ${apt_lock_timeout} s)"
    fi
    DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout="$apt_lock_timeout" "$@"
}
