if curBeat % 2 == 0 then
  mark(1)
end
if curStep % 8 == 0 then
  mark(2)
end
if curStep > 64 then
  mark(3)
end
