#!/usr/bin/python3
"""Drags a file onto a window and drops it there, as a file manager does on X: the drag-and-drop
protocol's messages to the window (enter, position, drop), and the file's address handed over
as text/uri-list when the window asks for it. Ends with status 0 once the window has said it
took the drop; 1 when it refused it or did not answer within two minutes (as long as the other
real-window waits give a busy machine).
Usage: xdnd-drop.py WINDOW_ID FILE"""
import select
import sys
import time
from pathlib import Path

from Xlib import X, display
from Xlib.protocol import event

window_id, path = int(sys.argv[1], 0), Path(sys.argv[2]).resolve()
d = display.Display()
root = d.screen().root
atom = d.intern_atom
target = d.create_resource_object("window", window_id)
source = root.create_window(0, 0, 1, 1, 0, d.screen().root_depth)
uri_list = atom("text/uri-list")
source.set_selection_owner(atom("XdndSelection"), X.CurrentTime)


def send(kind, *data):
    target.send_event(event.ClientMessage(window=target, client_type=atom(kind), data=(32, [source.id, *data])))
    d.flush()


# Over the middle of the window, in the screen's pixels.
geometry = target.get_geometry()
at = root.translate_coords(target, geometry.width // 2, geometry.height // 2)
send("XdndEnter", 5 << 24, uri_list, 0, 0)
send("XdndPosition", 0, at.x << 16 | at.y, X.CurrentTime, atom("XdndActionCopy"))
end = time.monotonic() + 120
while time.monotonic() < end:
    if not d.pending_events():
        select.select([d], [], [], 0.5)
        continue
    e = d.next_event()
    if e.type == X.ClientMessage and e.client_type == atom("XdndStatus"):
        if not e.data[1][1] & 1:
            send("XdndLeave", 0, 0, 0, 0)
            sys.exit("xdnd-drop: the window refused the drop")
        send("XdndDrop", 0, X.CurrentTime, 0, 0)
    elif e.type == X.SelectionRequest and e.target == uri_list:
        e.requestor.change_property(e.property, uri_list, 8, (path.as_uri() + "\r\n").encode())
        e.requestor.send_event(event.SelectionNotify(time=e.time, requestor=e.requestor, selection=e.selection,
                                                     target=e.target, property=e.property))
        d.flush()
    elif e.type == X.SelectionRequest:  # a form not offered
        e.requestor.send_event(event.SelectionNotify(time=e.time, requestor=e.requestor, selection=e.selection,
                                                     target=e.target, property=X.NONE))
        d.flush()
    elif e.type == X.ClientMessage and e.client_type == atom("XdndFinished"):
        sys.exit(0)
sys.exit("xdnd-drop: the window did not take the drop within two minutes")
