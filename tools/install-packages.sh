#!/bin/sh
# Installs the Debian packages named on the command line that are not installed yet.
# As root it runs apt-get itself; otherwise it prints the exact command and fails.
missing=""
for pkg in "$@"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null)
  case "$status" in
    *"install ok installed"*) ;;
    *) missing="$missing $pkg" ;;
  esac
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing missing packages:$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq || exit 1
  apt-get install -y -qq --no-install-recommends $missing || exit 1
else
  echo "Missing Debian packages. Install them with:"
  echo "  sudo apt-get install$missing"
  exit 1
fi
