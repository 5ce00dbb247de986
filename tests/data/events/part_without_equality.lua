if curBeat == 1 then
  mark(1)
end
if curBeat == 4 or curBeat > 2 then
  mark(2)
