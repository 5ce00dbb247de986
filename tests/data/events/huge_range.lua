if curStep >= 0 and curStep <= 2147483647 then
  cameraShake('camGame', 0.05, 0.2)
  triggerEvent('Play Animation', 'hey', 'opponent')
  doTweenZoom('z', 'camGame', 1.2, 0.5)
end
if curBeat > -2147483647 and curBeat < 2147483647 then
  triggerEvent('Change Character', 'selka', 'Orin')
end
