"""What the test scripts share: the DevTools page and the one wait (devtools.py); the shell
scripts' own are check.sh, display.sh and wine.sh."""
