if curBeat == 1 then
  mark(1)
end
if curBeat == 4 and x then
  mark(2)
end
