if curBeat == 1 then
  mark(1)
if curBeat == 2
  mark(2)
